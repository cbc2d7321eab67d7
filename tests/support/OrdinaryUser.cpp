/*
 * Runs a check body without root's privileges and returns its verdict as text. As root it forks,
 * drops the child to the unprivileged ids and carries the result back through a pipe; otherwise it
 * calls the body directly.
 */
#include "tests/support/OrdinaryUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace testing_support {
namespace {
constexpr uid_t kNobody = 65534;
}  // namespace

void GiveToOrdinaryUser(const std::string& path) {
  // A failure shows in the body's own checks, as a permission error naming the folder.
  if (geteuid() == 0 && chown(path.c_str(), kNobody, kNobody) != 0) return;
}

std::string AsOrdinaryUser(const std::function<std::string()>& body) {
  const auto run = [&]() -> std::string {
    try {
      return body();
    } catch (const std::exception& e) {
      return std::string("exception: ") + e.what();
    }
  };
  if (geteuid() != 0) return run();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe to the child";
  const pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    close(pipeFds[0]);
    std::string result = "could not drop to uid 65534";
    // Groups and gid go first, because after setuid the child may no longer change them.
    if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0) result = run();
    for (size_t at = 0; at < result.size();) {
      const ssize_t n = write(pipeFds[1], result.data() + at, result.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    // _exit skips the exit handlers and stream flushes inherited from the parent.
    _exit(0);
  }
  // While the parent held this write end open, its read loop would never reach end of file.
  close(pipeFds[1]);
  std::string result;
  char buf[4096];
  // Reading to the end before waitpid keeps a child with a long result from blocking on a full
  // pipe.
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child ended abnormally: " + result;
  return result;
}

}  // namespace testing_support
