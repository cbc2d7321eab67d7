// farm-sim: the game's balance simulator. Plays the real game headless (the shipped tables, the real
// farm, screens and save store, the stand-in services in-process, a clock that moves with the frames)
// as a scripted player, writes the run's time series, checks pacing thresholds, and replays recorded
// sessions. Options are in kUsageText (farm-sim --help).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppIdentity.h"
#include "sim/Pacing.h"
#include "sim/Replay.h"
#include "sim/RunSummary.h"
#include "sim/SeriesWriter.h"
#include "sim/SimRun.h"

namespace {

// Does one of three jobs with the parsed options: replays a recorded session, judges pacing runs
// against thresholds, or plays a single run and prints its summary. The replay is looked for first
// and the check second, so if both are given only the replay happens. Simulated runs go through
// RunSim, which reports game time to a callback that draws the progress bar. Bad arguments travel
// as exceptions to main and end as exit code 2.
constexpr const char* kUsageText =
    "usage: farm-sim [options]\n"
    "  --strategy NAME     idle | casual | greedy | tapper (default greedy)\n"
    "  --ads POLICY        never | sometimes | always: which offered videos the player watches\n"
    "                      (default never)\n"
    "  --ad-share X        the share of offers watched under 'sometimes' (default 0.5)\n"
    "  --hours H, --days D how much game time to play (default 1 hour)\n"
    "  --seed N            the run's seed (default 1)\n"
    "  --step SECONDS      frame length (default 1/60)\n"
    "  --table NAME=FILE   play with FILE (JSON rows) in place of the shipped table NAME\n"
    "  --late-game         start from the late game: every farm open and full, store level 10\n"
    "  --no-services       no stand-in services (no server answers: no WeChat, no withdrawals)\n"
    "  --out DIR           write <strategy>-<ads>.csv and .json there\n"
    "  --check FILE        run the pacing thresholds of FILE; exit code 1 names each broken one\n"
    "  --replay FILE       play back a session recorded with farm --record; exit code 1 when the\n"
    "                      save record it ends with differs from the recorded one\n"
    "  --quiet             no progress bar\n"
    "  -h, --help          print this help and exit\n"
    "exit codes: 0 done; 1 a threshold broken, a replay differing or a file not written; 2 bad usage\n";

// main picks the job by which of check and replay is not empty. A replay uses nothing from run,
// and a check takes only its tables, because each PacingRun brings its own run options.
struct Options {
  SimRunOptions run;
  std::string out, check, replay;
  bool quiet = false;
};

// Throws the same exception type as a bad argument, so a --table file that cannot be opened ends
// in main's usage message and a --check file in the check's own handler.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::invalid_argument("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Accepts a value only if stod used all of it: "1.5h" stops after 3 of 4 characters and is
// refused. Writing !(d >= 0) instead of d < 0 also refuses NaN, for which every comparison is
// false.
double Number(const std::string& flag, const std::string& v) {
  size_t used = 0;
  double d = 0;
  try {
    d = std::stod(v, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != v.size() || !(d >= 0)) throw std::invalid_argument(flag + " needs a number, got \"" + v + "\"");
  return d;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--strategy") {
      const std::string v = value();
      const auto s = SimPlayer::Parse(v);
      if (!s) throw std::invalid_argument("unknown strategy " + v);
      o.run.strategy = *s;
    } else if (a == "--ads") {
      const std::string v = value();
      const auto k = AdPolicy::Parse(v);
      if (!k) throw std::invalid_argument("unknown advert policy " + v);
      o.run.ads = *k;
    } else if (a == "--ad-share") {
      o.run.adShare = Number(a, value());
    } else if (a == "--hours") {
      // --hours and --days write the same field in seconds, so the later one wins: "--hours 2
      // --days 1" plays 86400 seconds.
      o.run.seconds = Number(a, value()) * 3600;
    } else if (a == "--days") {
      o.run.seconds = Number(a, value()) * 86400;
    } else if (a == "--seed") {
      // The seed passes through a double: a fraction is cut off, and whole numbers are exact up to
      // 2 to the power of 53.
      o.run.seed = static_cast<uint64_t>(Number(a, value()));
    } else if (a == "--step") {
      const double s = Number(a, value());
      // A frame of length 0 would never move the game's clock forward.
      if (!(s > 0) || s > 5) throw std::invalid_argument("--step needs 0 < SECONDS <= 5");
      o.run.step = static_cast<float>(s);
    } else if (a == "--table") {
      const std::string v = value();
      // Splits at the first '=', so "Shop=a=b.json" means table Shop and file a=b.json. The file
      // is read right here, so a wrong path is reported before any game time is played. A repeated
      // NAME keeps the last file.
      const size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) throw std::invalid_argument("--table needs NAME=FILE");
      o.run.tables[v.substr(0, eq)] = ReadFile(v.substr(eq + 1));
    } else if (a == "--late-game") {
      o.run.lateGame = true;
    } else if (a == "--no-services") {
      o.run.services = false;
    } else if (a == "--out") {
      o.out = value();
    } else if (a == "--check") {
      o.check = value();
    } else if (a == "--replay") {
      o.replay = value();
    } else if (a == "--quiet") {
      o.quiet = true;
    } else {
      throw std::invalid_argument("unknown argument " + a);
    }
  }
  return o;
}

// "[#######.....]  day 1 14:05  3.2 h  41000x" on one terminal line.
void ShowProgress(double reached, double total, double since, const char* what) {
  constexpr int kWidth = 30;
  // Capped at 1 so that filled stays within kWidth; a negative rest would become a huge string
  // length below. A total of 0 counts as finished. With 900 of 3600 seconds the bar has 7 marks
  // and 23 dots.
  const double share = total > 0 ? std::min(1.0, reached / total) : 1.0;
  const int filled = static_cast<int>(share * kWidth);
  std::string bar(filled, '#');
  bar += std::string(kWidth - filled, '.');
  const int day = static_cast<int>(reached / 86400) + 1;
  // After 100000 seconds, day is 2 and 13600 seconds are left, which is 226 minutes; with the 480
  // of the 08:00 start that is 706, shown as 11:46. The % 24 below wraps hours past midnight.
  const int minuteOfDay = static_cast<int>(std::fmod(reached, 86400) / 60) + 8 * 60;  // runs start at 08:00
  // The carriage return redraws the same terminal line, and the trailing spaces cover what a
  // longer text left behind.
  std::fprintf(stderr, "\r%s [%s] day %d %02d:%02d  %.0fx   ", what, bar.c_str(), day, (minuteOfDay / 60) % 24,
               minuteOfDay % 60, since > 0 ? reached / since : 0.0);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  AppIdentity::Apply();
  // Looked for before parsing, so help is printed even when other arguments are wrong.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsageText, stdout);
      return 0;
    }
  }
  Options o;
  try {
    o = Parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "farm-sim: %s\n%s", e.what(), kUsageText);
    return 2;
  }
  // The bar is drawn on stderr, so only stderr has to be a terminal; stdout may be redirected.
  const bool bar = !o.quiet && ::isatty(STDERR_FILENO);
  if (!o.replay.empty()) {
    const ReplayOutcome r = Replay::PlayFile(o.replay);
    std::printf("%s\n", r.message.c_str());
    // A replay that ran but ended differently gives 1, a recording that could not be read gives 2.
    return r.same ? 0 : (r.readable ? 1 : 2);
  }
  if (!o.check.empty()) {
    std::vector<PacingRun> runs;
    try {
      runs = Pacing::Load(ReadFile(o.check), o.run.tables);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "farm-sim: %s: %s\n", o.check.c_str(), e.what());
      return 2;
    }
    bool ok = true;
    for (const PacingRun& p : runs) {
      // Works on a copy so that the callback can be set without changing p, which Judge still
      // needs.
      SimRunOptions run = p.run;
      if (bar) run.progress = [&, total = run.seconds](double t) { ShowProgress(t, total, 0, "pacing"); };
      const SimRunResult result = RunSim(run);
      if (bar) std::fputs("\r\033[K", stderr);
      for (const PacingVerdict& v : Pacing::Judge(p, result)) {
        std::printf("%s %s\n", v.held ? "ok    " : "BROKEN", v.message.c_str());
        // The loop goes on after a broken threshold, so one run of the tool names them all.
        ok = ok && v.held;
      }
    }
    return ok ? 0 : 1;
  }
  // A steady clock measures real time spent and is not moved by changes to the system time.
  const auto began = std::chrono::steady_clock::now();
  if (bar) {
    // Captures o and began by reference, which holds because RunSim is called and returns within
    // this scope.
    o.run.progress = [&, total = o.run.seconds](double t) {
      ShowProgress(t, total, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                   SimPlayer::Name(o.run.strategy));
    };
  }
  const SimRunResult result = RunSim(o.run);
  if (bar) std::fputs("\r\033[K", stderr);
  const RunSummary summary = RunSummary::Of(result);
  // The files are written before the summary is printed, so a failed write ends with code 1 and no
  // summary line.
  if (!o.out.empty()) {
    std::string error;
    if (!SeriesWriter::Write(o.out, result, summary, &error)) {
      std::fprintf(stderr, "farm-sim: %s\n", error.c_str());
      return 1;
    }
  }
  std::printf("%s/%s: %.1f h of game time in %.1f s (%.0fx, %lld frames); level %d, %zu walls, ad share %.0f%%\n",
              result.strategy.c_str(), result.ads.c_str(), result.seconds / 3600, result.realSeconds,
              result.realSeconds > 0 ? result.seconds / result.realSeconds : 0.0, static_cast<long long>(result.frames),
              summary.LevelAt(result.seconds), summary.walls.size(), summary.adShare * 100);
  // Logged errors are reported but do not change the exit code.
  if (result.errors > 0)
    std::printf("the game logged %lld error lines; the last: %s\n", static_cast<long long>(result.errors),
                result.lastError.c_str());
  return 0;
}
