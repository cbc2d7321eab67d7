// A run is decided by its seed: two runs of a player who spins the roulettes end the same, prize by
// prize (the roulettes' weighted draws included), and another seed plays out differently.
#include <gtest/gtest.h>

#include <vector>

#include "sim/SimRun.h"

namespace {

std::vector<double> MoneyAndGold(uint64_t seed) {
  SimRunOptions o;
  o.strategy = SimPlayer::Strategy::Tapper;
  o.ads = AdPolicy::Kind::Always;
  o.seed = seed;
  o.seconds = 30 * 60;  // past the first roulette prizes
  o.step = 0.25f;
  const SimRunResult r = RunSim(o);
  EXPECT_EQ(r.errors, 0) << r.lastError;
  std::vector<double> out;
  for (const SimSample& s : r.journal.samples()) {
    out.push_back(s.money);
    out.push_back(s.gold);
  }
  return out;
}

TEST(SimSeed, TheSameSeedPlaysTheSameRun) {
  const std::vector<double> first = MoneyAndGold(3);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(MoneyAndGold(3), first);
  EXPECT_NE(MoneyAndGold(4), first);
}

}  // namespace
