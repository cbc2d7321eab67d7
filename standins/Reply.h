#pragma once
// One HTTP answer of a stand-in service.
#include <string>

namespace standins {

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
};

}  // namespace standins
