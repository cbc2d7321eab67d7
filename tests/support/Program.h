#pragma once
// Runs one of the project's programs (built beside the running test binary) through the shell, with
// stderr folded into the output.
#include <string>

namespace testing_support {

struct ProgramRun {
  int code = -1;  // exit status, -1 when it did not end normally
  std::string out;
};

// args are appended to the program's path as they are: quote paths in them.
ProgramRun RunProgram(const std::string& name, const std::string& args);

}  // namespace testing_support
