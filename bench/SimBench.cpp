// The balance simulator's speed: the release `farm-sim` beside this benchmark, run as a process the
// way it is used, wall time of the whole process in seconds:
//   BM_SimLateGame/hours:24   the late game (20 farms open and full) as the greedy player:
//                             `farm-sim --late-game --hours 24 --step 1 --quiet` (budget 10 s)
//   BM_SimFirstDay            the early and middle game, a day of the tapper with every video, at the
//                             report's frames: `farm-sim --strategy tapper --ads always --days 1
//                             --step 0.25 --quiet` (budget 15 s)
// FARM_BENCH_SIM names another build's `farm-sim` to compare with. The counters: the wall time, and
// the game time played per second of it.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string SimProgram() {
  if (const char* other = std::getenv("FARM_BENCH_SIM")) return other;
  return (fs::read_symlink("/proc/self/exe").parent_path() / "farm-sim").string();
}

// Runs farm-sim with args once per iteration; the counters are the last run's wall time and the game
// time it played per second of it.
void RunSim(benchmark::State& state, const std::string& args, double gameHours) {
  const std::string sim = SimProgram();
  if (!fs::exists(sim)) {
    state.SkipWithError(("no farm-sim at " + sim).c_str());
    return;
  }
  const std::string command = "'" + sim + "' " + args + " --quiet 2>&1";
  double seconds = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) {
      state.SkipWithError("farm-sim could not be started");
      return;
    }
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) text += buf;
    const int status = ::pclose(out);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("farm-sim failed: " + text).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["seconds"] = seconds;
  state.counters["speedup"] = seconds > 0 ? gameHours * 3600 / seconds : 0;
}

void BM_SimLateGame(benchmark::State& state) {
  const int64_t hours = state.range(0);
  RunSim(state, "--late-game --hours " + std::to_string(hours) + " --step 1", static_cast<double>(hours));
}
BENCHMARK(BM_SimLateGame)->ArgName("hours")->Arg(24)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_SimFirstDay(benchmark::State& state) {
  RunSim(state, "--strategy tapper --ads always --days 1 --step 0.25", 24);
}
BENCHMARK(BM_SimFirstDay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
