#include <gtest/gtest.h>

#include "foundation/Config.h"
#include "foundation/Utils.h"
#include "tests/farm/FarmWorld.h"

using testing_support::FarmWorld;

class MainPageTest : public FarmWorld {};

TEST_F(MainPageTest, CrazyMultiplierOnlyWhileCrazyTimeRuns) {
  Build(0.1f);
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 1);
  page().crazyMul = 3;
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 1);  // off, whatever the multiplier holds
  page().enterCrazyMod(2);
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 2);
  Step(Config::Get<float>("CrazyTime") + 0.1f);
  EXPECT_FLOAT_EQ(page().crazyMulSpeed(), 1);
}

TEST_F(MainPageTest, ExcitedMultiplierIsTheOneTheSaveStoreLoaded) {
  EXPECT_FLOAT_EQ(MainPage::ExcitedSpeedMul, Config::Get<float>("ExcitedSpeedMul"));
  EXPECT_EQ(&MainPage::ExcitedSpeedMul, &DataManager::ExcitedSpeedMul);
}

TEST_F(MainPageTest, DisplayFollowsTheRecordAndRewardsFlyToTheWallet) {
  Build(0.1f);
  player().Gold = 123456;
  player().Money = 3000;  // 0.30 yuan
  Step(0.05f);
  EXPECT_EQ(h_->TextOf("main/MainPage/goldObj/txtGold"), Utils::GetString(123456));
  EXPECT_EQ(h_->TextOf("main/MainPage/DrawObj/txtDraw"), "0.30");
  EXPECT_EQ(h_->TextOf("main/MainPage/btnLv/txtLv"), "Lv.1");
  bool arrived = false;
  page().GenerateFlyRed({0, 0, 0}, ERewardType::Money, [&arrived] { arrived = true; });
  Step(2.0f);
  EXPECT_TRUE(arrived);
  page().generateFlyNum(FlyType::Gold, 10, {0, 0, 0});
  EXPECT_EQ(page().flyNums()->MadeCount(), 1u);
}
