// Pacing thresholds: what a thresholds file may say, and verdicts that name the threshold and the
// figure, held on the shipped tables and broken by a deliberately slow level table.
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/Resources.h"
#include "sim/Pacing.h"

namespace {

// The run lasts 0.1 hours, which is 6 minutes, so it just covers the six-minute span of the wall
// threshold. Below 0.05 hours the three-minute level threshold would lie past the run's end, which
// Load refuses.
constexpr const char* kEarlyLevels = R"({"runs": [{"strategy": "greedy", "ads": "never", "hours": 0.1, "step": 0.25,
  "thresholds": [{"level": 3, "withinMinutes": 3}, {"longestWallMinutes": 5, "duringMinutes": 6}]}]})";

// The level table with every level asking `times` as much experience.
std::string SlowLevels(double times) {
  // Starting from the shipped rows keeps their other columns intact; with `times` at 100, a level
  // asking 20 experience asks 2000.
  nlohmann::json rows = nlohmann::json::parse(*eng::Resources::LoadText("Config/LevelUp.json"));
  for (auto& row : rows) row["LevelUpExp"] = row["LevelUpExp"].get<double>() * times;
  return rows.dump();
}

// `tables` maps a table's name to the JSON text used in its place; an empty map leaves the shipped
// tables as they are.
std::vector<PacingVerdict> Check(const std::map<std::string, std::string>& tables) {
  const std::vector<PacingRun> runs = Pacing::Load(kEarlyLevels, tables);
  // ASSERT_EQ cannot be used in a function that returns a value; if the list is empty, at(0) below
  // throws instead of reading past its end.
  EXPECT_EQ(runs.size(), 1u);
  return Pacing::Judge(runs.at(0), RunSim(runs.at(0).run));
}

}  // namespace

TEST(PacingTest, TheShippedTablesKeepThePaceAndASlowLevelTableBreaksItByName) {
  const std::vector<PacingVerdict> shipped = Check({});
  ASSERT_EQ(shipped.size(), 2u);
  for (const PacingVerdict& v : shipped) EXPECT_TRUE(v.held) << v.message;
  // rfind from position 0 tests only the prefix, so the time at which level 3 is reached may shift
  // with the tables.
  EXPECT_EQ(shipped[0].message.rfind("greedy/never: level 3 within 3:00: reached at ", 0), 0u) << shipped[0].message;

  const std::vector<PacingVerdict> slow = Check({{"LevelUp", SlowLevels(100)}});
  // Verdicts are indexed in the order of the thresholds in kEarlyLevels, so [0] is the level and
  // [1] the wall.
  ASSERT_EQ(slow.size(), 2u);
  EXPECT_FALSE(slow[0].held);
  EXPECT_EQ(slow[0].message, "greedy/never: level 3 within 3:00: not reached; level 1 at 3:00");
}

TEST(PacingTest, AThresholdsFileThatCannotBeFollowedIsRefusedWithWhatIsWrong) {
  struct Case {
    const char* what;
    const char* text;
    const char* says;
  } cases[] = {
      {"not JSON", "{runs", "not JSON"},
      {"no runs", R"({"thresholds": []})", "no \"runs\" list"},
      {"an unknown strategy", R"({"runs": [{"strategy": "lucky"}]})", "unknown strategy"},
      {"a threshold of no kind", R"({"runs": [{"thresholds": [{"gold": 5}]}]})", "needs \"level\""},
      {"no time for a level", R"({"runs": [{"thresholds": [{"level": 5}]}]})", "positive \"withinMinutes\""},
      {"a wall without its span", R"({"runs": [{"thresholds": [{"longestWallMinutes": 5}]}]})",
       "positive \"duringMinutes\""},
      {"past the run's end", R"({"runs": [{"hours": 1, "thresholds": [{"level": 5, "withinMinutes": 90}]}]})",
       "past the end of its run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Pacing::Load(c.text);
      // This records a failure without throwing, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}
