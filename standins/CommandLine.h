#pragma once
// The farm-services command line. Keys and secrets are never taken from it (a process list shows
// arguments); they come from the deployment settings (--deploy FILE adds to assets/deploy.json).
#include <string>
#include <vector>

#include "standins/ServicesOptions.h"

namespace standins {

struct CommandLine {
  ServicesOptions options;
  std::string deployFile;
  bool help = false;
  bool quiet = false;  // no access log
  std::string error;   // non-empty: the arguments were not understood

  static CommandLine Parse(const std::vector<std::string>& args);  // args without the program name
  static std::string Usage();
};

}  // namespace standins
