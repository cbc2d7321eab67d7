#include "foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

std::string TypeName::Of(const std::type_info& type) {
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string n = (status == 0 && d) ? d : type.name();
  std::free(d);
  return n;
}

std::string TypeName::Short(const std::type_info& type) {
  const std::string n = Of(type);
  // Only the qualifier before any template arguments: the arguments keep their own.
  const size_t colon = n.rfind("::", n.find('<'));
  return colon == std::string::npos ? n : n.substr(colon + 2);
}
