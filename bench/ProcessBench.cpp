// The game as a player runs it: the release `farm` program beside this benchmark, started as a
// process against stand-in services in this process that answer at once (loopback).
//   BM_Boot/window        process start to the first main-scene frame (drawn in a window, or stepped
//                         headless), a returning player; budget 1.80 s
//   BM_WindowIdleCpu      a late-game window left open at 450 x 800: CPU of the whole process over
//                         10 s, in % of one core (budget 40 %)
//   BM_LateGamePeakRss    peak resident memory of 20 s of late game (budgets: window 130 MB,
//                         headless 40 MB)
// Window runs need an X display (scripts/farm bench starts Xvfb when there is none); without one they
// are skipped with a message. To compare with another build, FARM_BENCH_GAME names its `farm` and
// FARM_BENCH_MAIN_LINE the log line that marks its first main-scene frame; FARM_BENCH_KEEP keeps the
// data folders (saves, services) and FARM_BENCH_VERBOSE prints the game's output.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Scene.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "common/Resources.h"
#include "engine/io/SettingsStore.h"
#include "farm/FarmUtil.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "scenes/GameRoot.h"
#include "services/SDKManager.h"
#include "standins/FarmServices.h"
#include "ui/AtlasManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string FarmProgram() {
  if (const char* other = std::getenv("FARM_BENCH_GAME")) return other;
  return (fs::read_symlink("/proc/self/exe").parent_path() / "farm").string();
}

std::string MainLine() {
  const char* other = std::getenv("FARM_BENCH_MAIN_LINE");
  return other ? other : "first frame of scene main";
}

double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Services for the game processes, and the environment that points the game at them.
struct Services {
  std::string dir = (fs::temp_directory_path() / ("farm_pbench_" + std::to_string(::getpid()))).string();
  std::unique_ptr<standins::FarmServices> services;
  Services() {
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    eng::Resources::SetRoot(std::string(FARM_SOURCE_DIR) + "/assets");
    eng::Deploy::Load();
    fs::create_directories(dir + "/services");
    standins::ServicesOptions o;
    o.dataDir = dir + "/services";
    o.TakeKeysFromDeploy();
    services = std::make_unique<standins::FarmServices>(o);
    services->Start();
  }
  ~Services() {
    services->Stop();
    std::error_code ec;
    if (!std::getenv("FARM_BENCH_KEEP")) fs::remove_all(dir, ec);
    eng::Log::SetSink({});
  }
  std::vector<std::string> Env() const {
    return {"FARM_DEPLOY_GAMESERVERURL=" + services->GameServerUrl(),
            "FARM_DEPLOY_REALNAMEURL=" + services->RealNameUrl(), "FARM_DEPLOY_VERSIONURL=" + services->VersionUrl(),
            "FARM_DEPLOY_IPLOOKUPURL=" + services->IpLookupUrl()};
  }
};

Services& TheServices() {
  static Services s;
  return s;
}

// Writes a late-game player record (every farm open at the top of its first tier, full) into dir.
void LateGameSave(const std::string& dir) {
  fs::create_directories(dir);
  // The record is stamped now: benchmarks run before this one in the process may have left the clock
  // fixed elsewhere, which made the game open on hours of offline income and a new day's popups.
  eng::Clock::UseRealTime();
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(dir + "/settings.db"));
  {
    eng::Scene scene("save");
    scene.MakeCurrent();
    GameRoot root(&scene, {.loader = false, .audio = false, .server = false});
    TableManager::Init();
    DataManager* dm = &root.data();
    dm->Init();
    PlayerData& p = *dm->PlayerData();
    for (FarmData& f : p.farms) FarmUtil::FillFirstTier(f);
    p.Gold = 1e9f;
    p.storeData.lv = 10;
    dm->SavePlayerData();
    eng::Scene::SetCurrent(nullptr);
  }
  TableManager::Clear();
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
}

// One game process with its output read line by line.
class Game {
 public:
  Game(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) return;
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> argv;
      const std::string program = FarmProgram();
      argv.push_back(const_cast<char*>(program.c_str()));
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    fd_ = fds[0];
    fcntl(fd_, F_SETFL, O_NONBLOCK);
  }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  // Seconds from the start until a line containing `text` appeared (negative: not within `limit`).
  double WaitFor(const std::string& text, double limit) {
    const auto end = started_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
    while (Clock::now() < end) {
      if (out_.find(text) != std::string::npos) return seen_;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 5) > 0) {
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) return -1;
        out_.append(buf, static_cast<size_t>(n));
        seen_ = std::chrono::duration<double>(Clock::now() - started_).count();
      }
    }
    return -1;
  }
  void Drain() { WaitFor("\x01never", 0.01); }
  // User + system CPU seconds of the process so far, and its peak resident memory in MiB.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    std::istringstream f(stat.substr(stat.rfind(')') + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) f >> skip;
    double ut = 0, st = 0;
    f >> ut >> st;
    return (ut + st) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  double PeakMiB() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
  }
  bool ok() const { return pid_ > 0; }
  const std::string& output() const { return out_; }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  Clock::time_point started_;
  std::string out_;
  double seen_ = -1;
};

bool HaveDisplay(benchmark::State& state, bool window) {
  if (!window || std::getenv("DISPLAY")) return true;
  state.SkipWithError("no X display (run under xvfb-run, as scripts/farm bench does)");
  return false;
}

std::vector<std::string> ModeArgs(bool window, const std::string& dir, double seconds) {
  return {window ? "--window" : "--headless", "--data-dir", dir, "--quit-after", std::to_string(seconds)};
}

void BM_Boot(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  if (!HaveDisplay(state, window)) return;
  Services& s = TheServices();
  const std::string dir = s.dir + "/boot";
  static bool registered = false;
  if (!registered) {  // a first start registers the player; the measured ones are a returning player's
    Game first(ModeArgs(window, dir, 2.5), s.Env());
    first.WaitFor(MainLine(), 10);
    registered = true;
  }
  for (auto _ : state) {
    Game g(ModeArgs(window, dir, 2.5), s.Env());
    const double t = g.WaitFor(MainLine(), 10);
    if (t < 0) {
      state.SkipWithError("no main-scene frame within 10 s");
      break;
    }
    state.SetIterationTime(t);
  }
}
BENCHMARK(BM_Boot)
    ->ArgName("window")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);

void BM_WindowIdleCpu(benchmark::State& state) {
  if (!HaveDisplay(state, true)) return;
  Services& s = TheServices();
  const std::string dir = s.dir + "/idle";
  LateGameSave(dir);
  for (auto _ : state) {
    Game g(ModeArgs(true, dir, 30), s.Env());
    if (g.WaitFor(MainLine(), 15) < 0) {
      state.SkipWithError("no main-scene frame within 15 s");
      break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(4));  // the row builds, the belt fills
    const double before = g.CpuSeconds();
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double used = g.CpuSeconds() - before;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    g.Drain();
    state.SetIterationTime(wall);
    state.counters["cpu_percent_of_a_core"] = 100.0 * used / wall;
  }
}
BENCHMARK(BM_WindowIdleCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_LateGamePeakRss(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  if (!HaveDisplay(state, window)) return;
  Services& s = TheServices();
  const std::string dir = s.dir + (window ? "/rss_window" : "/rss_headless");
  LateGameSave(dir);
  for (auto _ : state) {
    Game g(ModeArgs(window, dir, 30), s.Env());
    if (g.WaitFor(MainLine(), 15) < 0) {
      state.SkipWithError("no main-scene frame within 15 s");
      break;
    }
    double peak = 0;
    const auto t0 = Clock::now();
    while (Clock::now() - t0 < std::chrono::seconds(20)) {
      peak = std::max(peak, g.PeakMiB());
      g.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    state.counters["peak_rss_MiB"] = peak;
    if (std::getenv("FARM_BENCH_VERBOSE")) std::fprintf(stderr, "%s\n", g.output().c_str());
  }
}
BENCHMARK(BM_LateGamePeakRss)
    ->ArgName("window")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
