#include "platform/SystemOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In a page the browser opens the address itself, in a new tab (a blocked pop-up answers null).
bool SystemOpener::Open(const std::string& url) {
  return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank") ? 1 : 0; }, url.c_str()) == 1;
}
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include "common/Log.h"

extern char** environ;

bool SystemOpener::Open(const std::string& url) {
  const char* opener = "xdg-open";
  std::vector<char*> argv{const_cast<char*>(opener), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv.data(), environ) != 0) {
    eng::Log::Error("the system cannot open addresses (xdg-open missing)");
    return false;
  }
  // The opener hands the address to the browser and exits, possibly long after this frame: a
  // detached waiter reaps it whenever that is, so no press leaves a zombie behind.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error& e) {
    eng::Log::Error(std::string("the opener is not reaped: ") + e.what());
  }
  return true;
}
#endif
