#pragma once
// Runs the programs built beside the running test binary (farm, farm-cli, farm-services) through the
// shell, with stderr folded into the output.
#include <string>

namespace testing_support {

struct ProgramRun {
  int code = -1;    // the exit code; -1 when the program did not exit by itself
  std::string out;  // stdout and stderr together
};

// The path of a program in the test binary's folder.
std::string ProgramPath(const std::string& name);
// Runs command through /bin/sh and collects what it printed.
ProgramRun RunShell(const std::string& command);
// Runs a program of the test binary's folder; args are appended as they are: quote paths in them.
ProgramRun RunProgram(const std::string& name, const std::string& args);

}  // namespace testing_support
