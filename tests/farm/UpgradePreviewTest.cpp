/*
 * Checks the texts that show what an upgrade brings, computed from plain data with no scene or
 * window. The first two tests fix how percentages and their differences are rounded; the other two
 * pass a current and a next config row and expect totals for now, signed gains for next.
 */
#include "farm/UpgradePreview.h"

#include <gtest/gtest.h>

#include "data/FarmData.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/StoreTbl.h"

// Trailing zeros are dropped, so 0.125 gives 12.5%, while 123.456 is cut to 123.46%.
TEST(UpgradePreview, PercentIsRoundedToAtMostTwoDecimals) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.0f, "100%"},    {1.05f, "105%"},       {1.1f, "110%"}, {1.15f, "115%"},
      {0.125f, "12.5%"}, {1.23456f, "123.46%"}, {0.0f, "0%"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpgradePreview::Percent(c.value), c.text) << c.value;
}

// Both ties are needed: rounding halves up would turn 12.5 into 13, and rounding them down would
// turn 37.5 into 37. No change still carries its sign, as +0%.
TEST(UpgradePreview, PercentDifferenceGoesToTheNearestWholeTiesToEven) {
  const struct {
    float next, now;
    const char* text;
  } cases[] = {
      {1.125f, 1.0f, "+12%"},  // 12.5 exactly: to the even neighbour
      {1.375f, 1.0f, "+38%"},  // 37.5 exactly: to the even neighbour
      {1.05f, 1.0f, "+5%"},    // 4.99999 in float
      {1.1f, 1.0f, "+10%"},   {1.0f, 1.0f, "+0%"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpgradePreview::PercentDiff(c.next, c.now), c.text) << c.next;
}

TEST(UpgradePreview, FarmCountsStarSlotsOnceTheLevelHasThem) {
  FarmData data;
  data.aniNum = 4;
  data.aniStar = 1;
  FarmConfig cfg{.farmType = 1,
                 .farmLevel = 4,
                 .animalNum = 5,
                 .animalStarNum = 1,
                 .inCome = 22,
                 .aniSpeedUp = 1.3f,
                 .farmCost = 1760};
  FarmConfig next{.farmType = 1, .farmLevel = 5, .animalNum = 6, .animalStarNum = 2, .inCome = 29, .aniSpeedUp = 1.4f};

  // The count is aniStar over animalStarNum, so the 4 in aniNum plays no part. The cost comes from
  // the current row; next leaves farmCost at zero.
  FarmLevelPreview p = UpgradePreview::FarmLevel(data, cfg, next);
  EXPECT_TRUE(p.starCount);
  EXPECT_EQ(p.countNow, "1/1");
  EXPECT_EQ(p.countNext, "+1");
  EXPECT_TRUE(p.countNextShown);
  EXPECT_EQ(p.speedNow, "130%");
  EXPECT_EQ(p.speedNext, "+10%");
  EXPECT_EQ(p.goldNow, "22");
  EXPECT_EQ(p.goldNext, "+7");
  EXPECT_EQ(p.cost, "1760");

  // Without star slots the animals count; a count that does not grow is not shown.
  cfg.animalStarNum = 0;
  // Now both rows hold 5 animals, so the gain is 0. The next row still has 2 star slots, which
  // shows that the current row decides what is counted.
  next.animalNum = 5;
  p = UpgradePreview::FarmLevel(data, cfg, next);
  EXPECT_FALSE(p.starCount);
  EXPECT_EQ(p.countNow, "4/5");
  EXPECT_FALSE(p.countNextShown);
}

TEST(UpgradePreview, StoreDifferencesUseTheNumberText) {
  const StoreConfig cfg{
      .ID = 9, .storageLimit = 2e6f, .speed = 1.4f, .perIncome = 250000, .cost = 1.5e6f, .planeRes = "car_cart"};
  const StoreConfig next{
      .ID = 10, .storageLimit = 6e6f, .speed = 1.45f, .perIncome = 750000, .cost = 4e6f, .planeRes = "car_cart"};
  // The gain is subtracted first and then formatted: 6e6 - 2e6 gives +4M, while 750000 - 250000
  // stays written out as +500000.
  const StorePreview p = UpgradePreview::Store(cfg, next);
  EXPECT_EQ(p.limitNow, "2M");
  EXPECT_EQ(p.limitNext, "+4M");
  EXPECT_EQ(p.speedNow, "140%");
  EXPECT_EQ(p.speedNext, "+5%");
  EXPECT_EQ(p.carLimitNow, "250000");
  EXPECT_EQ(p.carLimitNext, "+500000");
  EXPECT_EQ(p.cost, "1.5M");
}
