// The simulator takes long frames; an hour played that way must end where the same hour played at
// 60 frames a second ends: the same gold and experience from deliveries, the same stock when the
// vehicles are held back.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "farm/FarmScene.h"
#include "sim/Purchase.h"
#include "sim/SimGame.h"

namespace {

// Three farms at level 5, six animals each; the last store level, whose vehicles carry far more than
// the animals make, so the hour's income is what the animals' cycles make.
void ThreeFarms(PlayerData& p) {
  for (int type = 1; type <= 3; ++type) {
    FarmData& f = *p.GetFarmData(type);
    f.isActive = true;
    f.lv = 5;
    f.aniNum = 6;
  }
  p.PlayerLevel = 9;
  p.storeData.lv = 20;
}

struct Hour {
  double gold = 0, exp = 0, stock = 0;
};

Hour PlayAnHour(float frame, bool vehicles, void (*start)(PlayerData&) = ThreeFarms) {
  SimSetup setup;
  setup.services = false;
  setup.startState = start;
  SimGame game(setup);
  game.Open();
  game.Step(frame);
  if (!vehicles) game.farms().generateCar = -1e9f;
  // In the late game the vehicles are what limits: their trips must keep their pace too.
  if (start == ThreeFarms) {
    EXPECT_LT(Purchases::DeliveryRate(game) * 1.0001, game.data().storeOnce / game.farms().carDelay)
        << "the vehicles must not be what limits the income here";
  }
  const double gold = game.player().Gold, exp = game.player().Exp;
  while (game.Now() < 3600) game.Step(frame);
  EXPECT_EQ(game.errors(), 0) << game.lastError();
  return {game.player().Gold - gold, game.player().Exp - exp, game.player().storeData.storeValue};
}

}  // namespace

TEST(LongFrameTest, AnHourInFramesOfASecondEndsWithinOnePercentOfTheHourAtSixtyFramesASecond) {
  const Hour fine = PlayAnHour(1.f / 60, true);
  const Hour held = PlayAnHour(1.f / 60, false);
  ASSERT_GT(fine.gold, 0);
  ASSERT_GT(held.stock, 0);
  for (float frame : {0.25f, 1.0f}) {
    SCOPED_TRACE(frame);
    const Hour coarse = PlayAnHour(frame, true);
    EXPECT_NEAR(coarse.gold, fine.gold, fine.gold * 0.01);
    EXPECT_NEAR(coarse.exp, fine.exp, fine.exp * 0.01);
    EXPECT_NEAR(PlayAnHour(frame, false).stock, held.stock, held.stock * 0.01);
  }
}

// The late game (every farm open and full, the vehicles busy and what limits the income): its hour
// in frames of a second, as farm-sim plays it, ends where its hour at 60 frames a second ends. With
// the vehicles held back the store fills up within the hour, so the stock is compared with them
// running.
TEST(LongFrameTest, TheLateGamesHourInFramesOfASecondEndsWithinOnePercentOfTheHourAtSixtyFramesASecond) {
  const Hour fine = PlayAnHour(1.f / 60, true, SimGame::LateGame);
  ASSERT_GT(fine.gold, 0);
  ASSERT_GT(fine.stock, 0);
  const Hour coarse = PlayAnHour(1.0f, true, SimGame::LateGame);
  EXPECT_NEAR(coarse.gold, fine.gold, fine.gold * 0.01);
  EXPECT_NEAR(coarse.exp, fine.exp, fine.exp * 0.01);
  EXPECT_NEAR(coarse.stock, fine.stock, fine.stock * 0.01);
}
