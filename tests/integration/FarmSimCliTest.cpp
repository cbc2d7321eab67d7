// farm-sim as CI runs it: a pacing check that holds exits 0, one broken by a slower table exits 1 and
// names the threshold and the figure; a run writes its series; a replay of a file that is no
// recording is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Resources.h"
#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::TempDir;

std::string Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return "'" + path + "'";
}

}  // namespace

TEST(FarmSimCli, APacingCheckFailsTheRunAndNamesTheThresholdWhenATableSlowsThePlayerDown) {
  TempDir dir;
  const std::string pacing =
      Write(dir.File("pacing.json"), R"({"runs": [{"strategy": "greedy", "hours": 0.1, "step": 0.25,
        "thresholds": [{"level": 3, "withinMinutes": 3}]}]})");
  nlohmann::json levels = nlohmann::json::parse(*eng::Resources::LoadText("Config/LevelUp.json"));
  for (auto& row : levels) row["LevelUpExp"] = row["LevelUpExp"].get<double>() * 100;
  const std::string slow = Write(dir.File("slow-levels.json"), levels.dump());

  const ProgramRun held = RunProgram("farm-sim", "--check " + pacing);
  EXPECT_EQ(held.code, 0) << held.out;
  EXPECT_NE(held.out.find("ok     greedy/never: level 3 within 3:00: reached at "), std::string::npos) << held.out;

  const ProgramRun broken = RunProgram("farm-sim", "--check " + pacing + " --table LevelUp=" + slow);
  EXPECT_EQ(broken.code, 1) << broken.out;
  EXPECT_NE(broken.out.find("BROKEN greedy/never: level 3 within 3:00: not reached; level 1 at 3:00"),
            std::string::npos)
      << broken.out;
}

TEST(FarmSimCli, ARunWritesItsSeriesAndARecordingThatIsNotOneIsRefused) {
  TempDir dir;
  const ProgramRun run =
      RunProgram("farm-sim", "--strategy casual --ads sometimes --hours 0.5 --step 0.5 --out '" + dir.path() + "'");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("casual/sometimes: 0.5 h of game time"), std::string::npos) << run.out;
  std::ifstream json(dir.File("casual-sometimes.json"));
  const nlohmann::json series = nlohmann::json::parse(json);
  EXPECT_EQ(series["strategy"], "casual");
  EXPECT_FALSE(series["samples"].empty());
  std::ifstream csv(dir.File("casual-sometimes.csv"));
  std::string header;
  std::getline(csv, header);
  EXPECT_EQ(header.rfind("t,played,open,gold,money,level,", 0), 0u) << header;

  const ProgramRun replay = RunProgram("farm-sim", "--replay " + Write(dir.File("no.jsonl"), "hello\n"));
  EXPECT_EQ(replay.code, 2) << replay.out;
  EXPECT_NE(replay.out.find("line 1"), std::string::npos) << replay.out;
}

// The game's own recording: a headless start through the start scene against its own services,
// the farm screen recorded from its first frame; farm-sim replays it to the same save record, and a
// recording whose frames were changed ends elsewhere.
TEST(FarmSimCli, AGameRecordedByFarmReplaysToTheSameSaveRecord) {
  TempDir dir;
  const std::string recording = dir.File("session.jsonl");
  const ProgramRun game = RunProgram("farm", "--headless --fast --quit-after 8 --local-services --data-dir '" +
                                                 dir.File("data") + "' --record '" + recording + "'");
  ASSERT_EQ(game.code, 0) << game.out;

  const ProgramRun same = RunProgram("farm-sim", "--replay '" + recording + "'");
  EXPECT_EQ(same.code, 0) << same.out;
  EXPECT_NE(same.out.find("the same save record"), std::string::npos) << same.out;

  // Every frame twice as long: the farm runs on for longer and ends with another record.
  std::ifstream in(recording);
  std::ofstream out(dir.File("changed.jsonl"));
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j.is_array()) j[0] = j[0].get<double>() * 2;
    out << j.dump() << "\n";
  }
  out.close();
  const ProgramRun changed = RunProgram("farm-sim", "--replay '" + dir.File("changed.jsonl") + "'");
  EXPECT_EQ(changed.code, 1) << changed.out;
  EXPECT_NE(changed.out.find("differs"), std::string::npos) << changed.out;
}

// The way a seeded run once failed in CI: copies of one seeded hour run side by side while every core
// is busy. The services' threads and the answers' timing then vary from copy to copy; the series
// must not.
TEST(FarmSimCli, CopiesOfOneSeededRunWrittenAtOnceOnABusyMachineAreTheSame) {
  TempDir dir;
  constexpr int kCopies = 8;
  std::atomic<bool> busy{true};
  std::vector<std::thread> load;
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
    load.emplace_back([&busy] {
      volatile uint64_t n = 0;
      while (busy.load(std::memory_order_relaxed)) n = n + 1;
    });
  std::string script;
  for (int i = 0; i < kCopies; ++i) {
    const std::string out = dir.File("copy" + std::to_string(i));
    std::filesystem::create_directories(out);
    script += "'" + testing_support::ProgramPath("farm-sim") +
              "' --quiet --strategy tapper --ads always --hours 1 --step 0.25 --seed 3 --out '" + out + "' & ";
  }
  const ProgramRun runs = testing_support::RunShell(script + "wait");
  busy = false;
  for (std::thread& t : load) t.join();
  ASSERT_EQ(runs.code, 0) << runs.out;

  std::set<std::string> series;
  for (int i = 0; i < kCopies; ++i) {
    std::ifstream csv(dir.File("copy" + std::to_string(i) + "/tapper-always.csv"));
    std::stringstream text;
    text << csv.rdbuf();
    ASSERT_GT(text.str().size(), 1000u) << "copy " << i << " wrote no series:\n" << runs.out;
    series.insert(text.str());
  }
  EXPECT_EQ(series.size(), 1u) << kCopies << " copies of one seed wrote " << series.size() << " different series";
}
