// The scripted players use the daily features through their screens: a player who watches every
// video signs in, collects tasks and seven-day goals and spins the gold roulette within two hours of
// its first day; one who watches none never signs in (a sign-in is a video); the idle player, who only
// collects what piled up, opens none of them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "sim/SimRun.h"

namespace {

std::map<std::string, int> FeatureEvents(SimPlayer::Strategy strategy, AdPolicy::Kind ads) {
  SimRunOptions o;
  o.strategy = strategy;
  o.ads = ads;
  o.seconds = 2 * 3600;
  o.step = 0.25f;
  const SimRunResult r = RunSim(o);
  EXPECT_EQ(r.errors, 0) << r.lastError;
  std::map<std::string, int> counts;
  for (const SimEvent& e : r.journal.events())
    if (e.kind == "sign" || e.kind == "task" || e.kind == "goal" || e.kind == "spin") ++counts[e.kind];
  return counts;
}

TEST(FeatureMoves, PlayersUseTheDailyFeaturesTheirHabitsAllow) {
  const auto always = FeatureEvents(SimPlayer::Strategy::Greedy, AdPolicy::Kind::Always);
  EXPECT_EQ(always.count("sign") ? always.at("sign") : 0, 1);  // once a day
  EXPECT_GE(always.count("task") ? always.at("task") : 0, 3);
  EXPECT_GE(always.count("goal") ? always.at("goal") : 0, 1);
  EXPECT_EQ(always.count("spin") ? always.at("spin") : 0, 5);  // the period's five, the video one too

  const auto never = FeatureEvents(SimPlayer::Strategy::Greedy, AdPolicy::Kind::Never);
  EXPECT_EQ(never.count("sign"), 0u);
  EXPECT_GE(never.count("task") ? never.at("task") : 0, 1);

  EXPECT_TRUE(FeatureEvents(SimPlayer::Strategy::Idle, AdPolicy::Kind::Always).empty());
}

}  // namespace
