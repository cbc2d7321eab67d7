/*
 * Checks weighted drawing: each item's chance is its weight over the total, fixed when the picker
 * is built. The edge cases are a zero total, an empty list and a negative total. The last test
 * covers the shared random source, which can be seeded for repeatable draws or switched to the
 * system's.
 */
#include "foundation/RandomByWeight.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {
struct Prize : IRandomWeight {
  Prize(int id, int weight) : id(id), weight(weight) {}
  int Weight() const override { return weight; }
  int id;
  int weight;
};
}  // namespace

TEST(RandomByWeight, ZeroWeightIsNeverDrawnAndOthersByShare) {
  const RandomByWeight<Prize> draw({{1, 1}, {2, 0}, {3, 3}});
  EXPECT_EQ(draw.totalWeight(), 4);
  std::map<int, int> counts;
  constexpr int kDraws = 8000;
  for (int i = 0; i < kDraws; ++i) ++counts[draw.Random().id];
  EXPECT_EQ(counts[2], 0);
  // One part in 4 of 8000 draws is 2000, with 200 allowed either way, about five standard
  // deviations.
  EXPECT_NEAR(counts[1], kDraws / 4, kDraws / 40);
  EXPECT_EQ(counts[1] + counts[3], kDraws);
}

TEST(RandomByWeight, AllZeroLogsAndGivesTheFirst) {
  testing_support::LogCapture log;
  const RandomByWeight<Prize> draw({{7, 0}, {8, 0}});
  EXPECT_EQ(draw.Random().id, 7);
  EXPECT_EQ(draw.Random().id, 7);
  EXPECT_TRUE(log.ExpectError("权重随机配置有问题，请检查:Prize"));
  // Two draws, two errors: the fallback reports each time it is used.
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(RandomByWeight, KeepsItsOwnCopyAndTakesPointers) {
  std::vector<Prize> source{{1, 0}, {2, 5}};
  const RandomByWeight<Prize> draw(source);
  // The picker still sees weights 0 and 5, so only id 2 can come out.
  source[1].weight = 0;
  source.push_back({3, 100});
  for (int i = 0; i < 50; ++i) EXPECT_EQ(draw.Random().id, 2);

  const Prize a{1, 0}, b{2, 1};
  // With pointer items the weight is read through the pointer, and the draw returns that same
  // pointer.
  const RandomByWeight<const Prize*> byPointer({&a, &b});
  EXPECT_EQ(byPointer.Random(), &b);
}

TEST(RandomByWeight, EmptyListAndNegativeTotalRaise) {
  EXPECT_THROW(RandomByWeight<Prize>({}).Random(), std::out_of_range);
  // The weights add up to -2.
  EXPECT_THROW(RandomByWeight<Prize>({{1, -3}, {2, 1}}).Random(), std::invalid_argument);
}

TEST(RandomByWeight, ASeededRunDrawsTheSameSequence) {
  const RandomByWeight<Prize> draw({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}});
  auto sequence = [&] {
    std::vector<int> ids;
    for (int i = 0; i < 32; ++i) ids.push_back(draw.Random().id);
    return ids;
  };
  eng::Random::SeedEverything(42);
  const std::vector<int> first = sequence();
  eng::Random::SeedEverything(42);
  EXPECT_EQ(sequence(), first);
  // Leaves the seeded sequence, so the following draws no longer depend on 42.
  eng::Random::SecureBytesFromSystem();
  EXPECT_NE(sequence(), first);  // 8^32 sequences: the system's draws do not repeat it
}
