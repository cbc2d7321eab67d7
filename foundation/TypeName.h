#pragma once
// Readable type names for log and error texts (the compiler's names are mangled).
#include <string>
#include <typeinfo>

class TypeName {
 public:
  // With namespaces: "std::runtime_error".
  static std::string Of(const std::type_info& type);
  // Without the namespaces in front of the type: "RouletteConfig", "SingletonBehaviour<Foo>".
  static std::string Short(const std::type_info& type);
};
