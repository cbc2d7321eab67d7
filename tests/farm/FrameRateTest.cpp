// The farm's pace in game time does not depend on the frame rate: the animals finish as many cycles
// and the vehicles leave as often at a frame a second (or three) as at 60 frames a second.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "farm/FarmUtil.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

namespace {

class FrameRateTest : public FarmWorld {
 protected:
  // A fresh farm of six chickens and the store at `store` (with vehicles: full), `seconds` of game
  // time in frames of `frame` seconds, the clock moving along.
  void Play(float frame, float seconds, int store, bool vehicles) {
    TearDown();
    SetUp();
    farm(1).lv = 5;
    farm(1).aniNum = 6;
    player().storeData.lv = store;
    dm_->initStore();
    player().storeData.storeValue = vehicles ? dm_->storeLimit : 0;
    Build(0.1f);
    if (!vehicles) scene().generateCar = -1e9f;
    gold0_ = player().Gold;
    for (int i = 0; i < std::lround(seconds / frame); ++i) {
      eng::Clock::Advance(std::chrono::duration<double>(frame));
      h_->scene().Step(frame);
    }
  }
  double gold0_ = 0;
};

}  // namespace

TEST_F(FrameRateTest, AnimalsFinishAsManyCyclesAtAnyFrameRate) {
  // The last store level, whose storage holds anything, and its vehicles held back: every finished
  // cycle's item ends in the store.
  const auto items = [this] { return player().storeData.storeValue / FarmUtil::CycleValue(farm(1), false); };
  Play(1.f / 60, 180, 20, false);
  const double fine = items();
  ASSERT_GT(fine, 40);
  for (float frame : {0.25f, 1.0f}) {
    SCOPED_TRACE(frame);
    Play(frame, 180, 20, false);
    EXPECT_NEAR(items(), fine, 3);  // an item or two may still ride the belt
  }
}

TEST_F(FrameRateTest, VehiclesLeaveEveryDelayAtAnyFrameRate) {
  // The first store level, which the chickens keep full: every arrival pays one full trip.
  const auto trips = [this] { return (player().Gold - gold0_) / dm_->storeOnce; };
  Play(1.f / 60, 300, 1, true);
  const double fine = trips();
  ASSERT_GT(fine, 50);
  for (float frame : {1.0f, 1.3f, 3.0f}) {
    SCOPED_TRACE(frame);
    Play(frame, 300, 1, true);
    EXPECT_NEAR(trips(), fine, 1.5);
  }
}
