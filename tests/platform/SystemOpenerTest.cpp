// The desktop's "openURL": the system's opener is started with the address and reaped once it exits;
// without an opener on the desktop the call answers false.
#include "platform/SystemOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/DesktopNative.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// The processes whose parent is this test process, by pid (zombies included).
std::set<int> Children() {
  std::set<int> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: comm may hold blanks, so read from the last parenthesis.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid())
      out.insert(std::stoi(name));
  }
  return out;
}

// PATH for the length of a test.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// Every press of the update button starts the system's opener; once it has handed the address on
// and exited, nothing of it may stay behind in the process table.
TEST(SystemOpenerTest, TheOpenerGetsTheAddressAndIsReapedAfterItExits) {
  testing_support::LogCapture log;
  testing_support::TempDir dir;
  const std::string marker = dir.File("opened");
  {
    std::ofstream script(dir.File("xdg-open"));
    script << "#!/bin/sh\necho \"$1\" >> '" << marker << "'\n";
  }
  std::filesystem::permissions(dir.File("xdg-open"), std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ScopedPath path(dir.path() + ":" + oldPath);
  DesktopNative native;  // its opener is the system's
  const std::set<int> before = Children();

  constexpr int kPresses = 3;
  for (int i = 0; i < kPresses; ++i) EXPECT_TRUE(native.CallBool("openURL", {"https://example.invalid/farm.apk"}));
  const auto opened = [&] {
    std::ifstream in(marker);
    int lines = 0;
    for (std::string l; std::getline(in, l);) lines += l == "https://example.invalid/farm.apk";
    return lines;
  };
  std::set<int> left;
  for (int i = 0; i < 500; ++i) {  // up to 5 s
    left.clear();
    for (int pid : Children())
      if (!before.count(pid)) left.insert(pid);
    if (opened() == kPresses && left.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(opened(), kPresses);
  EXPECT_TRUE(left.empty()) << left.size() << " opener process(es) left unreaped";
}

TEST(SystemOpenerTest, WithoutAnOpenerTheCallAnswersFalse) {
  testing_support::LogCapture log;
  testing_support::TempDir empty;
  ScopedPath path(empty.path());
  EXPECT_FALSE(SystemOpener::Open("https://example.invalid/farm.apk"));
  EXPECT_FALSE(DesktopNative().CallBool("openURL", {"https://example.invalid/farm.apk"}));
  const std::string missing = "the system cannot open addresses (xdg-open missing)";
  EXPECT_EQ(log.Errors(), std::vector<std::string>(2, missing));
  log.ExpectError(missing);
}

}  // namespace
