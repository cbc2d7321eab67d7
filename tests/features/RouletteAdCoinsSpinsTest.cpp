/*
 * Checks the ad-coin wheel's rules on a bare PlayerData, without the screen. Spins owed are the
 * finished withdrawals minus the spins already counted. Spin picks the row but leaves that count
 * alone; Collect raises it and pays the prize, so the two are tested apart.
 */
#include "features/RouletteAdCoinsSpins.h"

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "farm/ERewardType.h"
#include "foundation/TableManager.h"
#include "foundation/tables/RouletteAdCoinsTbl.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

class RouletteAdCoinsSpinsTest : public RecordTest {};

TEST_F(RouletteAdCoinsSpinsTest, TheNthSpinLandsOnRowNAndNoTableTakesNoSpin) {
  PlayerData player;
  player.WithDrawFinishedTimes = 3;
  player.WithDrawFinishedRoulette = 1;
  EXPECT_EQ(RouletteAdCoinsSpins::LeaveCount(player), 2);

  // An empty table yields null. It is cleared before the next Load brings in the rows for the
  // second half.
  Load("RouletteAdCoins", "[]");
  EXPECT_EQ(RouletteAdCoinsSpins::Spin(player), nullptr);
  TableManager::Clear();
  Load("RouletteAdCoins", R"([{"index":0,"rewardType":2,"count":10},{"index":5,"rewardType":3,"count":2}])");
  // One spin is already counted, so this is the second and takes the second row. That row's index
  // is 5, which shows that the choice goes by position in the list and not by the index field.
  const RouletteAdCoinsConfig* row = RouletteAdCoinsSpins::Spin(player);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->index, 5);
  EXPECT_EQ(player.WithDrawFinishedRoulette, 1) << "counted when the wheel rests";
}

TEST_F(RouletteAdCoinsSpinsTest, CollectCountsTheSpinAndPaysGoldOrAdCoinsOnly) {
  struct Case {
    const char* what;
    int32_t rewardType;  // 0: no prize
    ERewardType paid;
    double gold;
    int32_t adCoin;
  };
  // Everyone starts with 50 gold and 4 ad coins and the prize count is 7, so gold gives 50 + 7 =
  // 57 and ad coins 4 + 7 = 11.
  const Case cases[] = {
      {"gold", 2, ERewardType::Gold, 57, 4},
      {"ad coins, pending under the spin's number", 3, ERewardType::Ad, 50, 11},
      {"money is no prize of this wheel", 1, ERewardType::Unknow, 50, 4},
      {"no prize", 0, ERewardType::Unknow, 50, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData player;
    player.Gold = 50;
    player.AdCoin = 4;
    player.WithDrawFinishedTimes = 2;
    player.WithDrawFinishedRoulette = 1;
    RouletteAdCoinsConfig prize;
    prize.rewardType = c.rewardType;
    prize.count = 7;
    // A rewardType of 0 passes a null prize, which pays nothing but still counts as a spin below.
    EXPECT_EQ(RouletteAdCoinsSpins::Collect(player, c.rewardType ? &prize : nullptr), c.paid);
    EXPECT_EQ(player.WithDrawFinishedRoulette, 2);
    EXPECT_DOUBLE_EQ(player.Gold, c.gold);
    EXPECT_EQ(player.AdCoin, c.adCoin);
    // Only ad coins leave a pending entry. It carries number 2, since one spin was counted before.
    ASSERT_EQ(player.AdCoinPrizePending.size(), c.paid == ERewardType::Ad ? 1u : 0u);
    if (c.paid == ERewardType::Ad) {
      EXPECT_EQ(player.AdCoinPrizePending[0].Spin, 2);
      EXPECT_EQ(player.AdCoinPrizePending[0].AdCoin, 7);
    }
  }
}

}  // namespace
