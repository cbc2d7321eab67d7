/*
 * Starts programs through a shell pipe and returns their merged output together with an exit code.
 */
#include "tests/support/Program.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace testing_support {

std::string ProgramPath(const std::string& name) {
  // Resolving the running binary's link makes the path independent of the working directory.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

ProgramRun RunShell(const std::string& command) {
  ProgramRun r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  // pclose returns a wait status, so the exit code has to be unpacked from it.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

ProgramRun RunProgram(const std::string& name, const std::string& args) {
  return RunShell("'" + ProgramPath(name) + "' " + args);
}

}  // namespace testing_support
