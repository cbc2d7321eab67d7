/*
 * Checks the reward progress and free gold rules directly on PlayerData, with no screen involved.
 * The fixture loads small tables, and each test sets up a player, calls DailyBenefits and then
 * compares both the returned result and the changes left in the player.
 */
#include "features/DailyBenefits.h"

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "features/WithDrawVideoData.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

class DailyBenefitsTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // Minimum and maximum are equal in each row, which makes the random step exact: 0.25 for id 3
    // and 0.5 for id 1. The ids stand in descending order so that table order cannot be mistaken
    // for id order.
    Load("WithDrawVideo", R"([{"id":3,"amount":0.3,"randomRatioMin":0.25,"randomRatioMax":0.25,"number":2},
                              {"id":1,"amount":1,"randomRatioMin":0.5,"randomRatioMax":0.5,"number":1}])");
    Load("Store", R"([{"ID":1,"storageLimit":50,"speed":1,"perIncome":5,"cost":10,"planeRes":"car1"}])");
  }
};

TEST_F(DailyBenefitsTest, ProgressesFollowTheTableAndAVideoAdvancesEachByItsStep) {
  PlayerData player;
  WithDrawVideoData kept;
  kept.Id = 1;
  kept.Progress = 0.4f;
  kept.LeaveCount = 1;
  player.WithDrawVideoDataList.push_back(kept);

  const auto shown = DailyBenefits::Progresses(player);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->Id, 3) << "in table order";
  EXPECT_EQ(shown[0]->LeaveCount, 2) << "a missing record takes its chances from the table";
  EXPECT_FLOAT_EQ(shown[0]->Progress, 0);
  // Compares addresses: the result refers to the player's own record, which stays first in the
  // list although its reward is second in the table.
  EXPECT_EQ(shown[1], &player.WithDrawVideoDataList[0]) << "a reward finds its own record by id";
  EXPECT_EQ(player.WithDrawVideoDataList.size(), 2u);

  const auto after = DailyBenefits::WatchedVideo(player);
  ASSERT_EQ(after.size(), 2u);
  // Id 3 goes from 0 to 0.25 and id 1 from 0.4 to 0.4 + 0.5 = 0.9.
  EXPECT_FLOAT_EQ(after[0]->Progress, 0.25f);
  EXPECT_FLOAT_EQ(after[1]->Progress, 0.9f);
}

TEST_F(DailyBenefitsTest, AFreeGoldClaimPaysTheStoresIncomeAndStartsTheCoolDown) {
  using Outcome = DailyBenefits::FreeGoldClaim::Outcome;
  struct Case {
    const char* what;
    double countDown;
    int32_t count;
    bool doubleProfit;
    Outcome outcome;
    double gold;
  };
  // Store level 1 has a perIncome of 5, doubled to 10 while double profit runs. Refused claims pay
  // 0.
  const Case cases[] = {
      {"paid", 0, 3, false, Outcome::Paid, 5},
      {"doubled during double profit", 0, 3, true, Outcome::Paid, 10},
      {"cooling down", 4, 3, false, Outcome::CoolingDown, 0},
      {"none left today", 0, 0, false, Outcome::NoneLeft, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData player;
    player.storeData.lv = 1;
    player.Gold = 20;
    player.DailyGoldCountDown = c.countDown;
    player.DailyGoldCount = c.count;
    if (c.doubleProfit) player.DoubleProfitTime = Now() + 60 * kSec;
    const DailyBenefits::FreeGoldClaim claim = DailyBenefits::ClaimFreeGold(player, 30);
    EXPECT_EQ(claim.outcome, c.outcome);
    EXPECT_DOUBLE_EQ(claim.gold, c.gold);
    EXPECT_DOUBLE_EQ(player.Gold, 20 + c.gold);
    const bool paid = c.outcome == Outcome::Paid;
    // Only a paid claim uses one up, 3 to 2, and starts the 30 passed to ClaimFreeGold. A refused
    // one leaves the count and a running cool-down of 4 as they were.
    EXPECT_EQ(player.DailyGoldCount, paid ? c.count - 1 : c.count);
    EXPECT_DOUBLE_EQ(player.DailyGoldCountDown, paid ? 30 : c.countDown);
  }
}

}  // namespace
