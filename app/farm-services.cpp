// farm-services: the stand-ins for the game server, the real-name and risk service, the version and
// table-update host and the IP lookup, in one process on 127.0.0.1. Stops on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppIdentity.h"
#include "common/Deploy.h"
#include "standins/CommandLine.h"
#include "standins/FarmServices.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  AppIdentity::Apply();
  auto cl = standins::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (cl.help) {
    std::fputs(standins::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (!cl.error.empty()) {
    std::fprintf(stderr, "farm-services: %s\n%s", cl.error.c_str(), standins::CommandLine::Usage().c_str());
    return 2;
  }
  if (!eng::Deploy::Load(cl.deployFile)) return 2;
  cl.options.TakeKeysFromDeploy();
  if (!cl.quiet)
    cl.options.accessLog = [](const std::string& line) { std::fprintf(stderr, "farm-services: %s\n", line.c_str()); };

  standins::FarmServices services(cl.options);
  std::string error;
  if (!services.Start(&error)) {
    std::fprintf(stderr, "farm-services: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // Scripts read this line to learn the port (useful with --port 0).
  std::printf("farm-services listening on %s\n", services.BaseUrl().c_str());
  std::fflush(stdout);
  while (!g_stop) {
    struct timespec ts = {0, 100 * 1000 * 1000};
    nanosleep(&ts, nullptr);
  }
  services.Stop();
  return 0;
}
