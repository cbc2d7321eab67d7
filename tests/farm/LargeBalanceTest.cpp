// A whole vehicle trip, from the store stock to the player's gold, at balances where a float total
// would drop part or all of a delivery.
#include <gtest/gtest.h>

#include "engine/io/SettingsStore.h"
#include "tests/support/FarmWorld.h"

namespace {

using testing_support::FarmWorld;

class LargeBalanceTest : public FarmWorld {};

TEST_F(LargeBalanceTest, EveryDeliveryCountsInFull) {
  Build();
  for (const double start : {3e8, 2e9, 1e12, 123456789012345.0}) {
    SCOPED_TRACE(start);
    player().Gold = start;
    player().storeData.storeValue = 30.5;  // below one load: the whole stock leaves
    scene().generateCar = 0;
    Step(scene().carDelay + 0.02f);
    ASSERT_EQ(player().storeData.storeValue, 0);
    Step(scene().carTime + 0.2f);
    EXPECT_EQ(player().Gold, start + 30.5);
    const PlayerData stored =
        DataManager::ReadPlayerData(dm_->decrypt(eng::Settings().GetString(DataManager::PlayerKey)));
    EXPECT_EQ(stored.Gold, start + 30.5);
  }
}

}  // namespace
