/*
 * Checks how vehicles leave the store: the load each takes from the stock, and what a store
 * upgrade does to vehicles. Both tests set the scene's generateCar timer just short of carDelay,
 * so the next Frame() sends one out, then look for it among the pool's vehicles in the Run state.
 */
#include <gtest/gtest.h>

#include "foundation/TableManager.h"
#include "foundation/tables/StoreTbl.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

class CarObjTest : public FarmWorld {};

TEST_F(CarObjTest, TripTakesAtMostOneLoadFromTheStock) {
  Build();
  scene().generateCar = 0;
  const float once = dm_->storeOnce;
  ASSERT_GT(once, 0);
  struct Case {
    float stock, trip, left;
  };
  // With storeOnce at 40, a stock of 30 leaves whole and empties the store, while 80 sends 40 and
  // leaves 40.
  for (const Case& c : {Case{once - 10, once - 10, 0}, Case{once + 40, once, 40}}) {
    player().storeData.storeValue = c.stock;
    scene().generateCar = scene().carDelay - 0.001f;
    Frame();
    const CarObj* running = nullptr;
    // The first case's vehicle may still be running, so the load tells the two apart.
    for (CarObj* car : scene().cars.Made())
      if (car->state() == carState::Run && car->value == c.trip) running = car;
    EXPECT_NE(running, nullptr) << c.stock;
    EXPECT_FLOAT_EQ(player().storeData.storeValue, c.left);
  }
}

TEST_F(CarObjTest, StoreUpgradeChangesTheNextLookAndTheSpeedOfVehiclesOnTheRoad) {
  Build();
  // Find a level whose vehicle differs from level 1's.
  const auto* tbl = TableManager::GetTable<StoreTbl>();
  ASSERT_NE(tbl, nullptr);
  int to = 2;
  // Stops at the first level with another look or past the table's end, which the assertion below
  // rules out.
  while (TableManager::GetConfig<StoreTbl>(to) && TableManager::GetConfig<StoreTbl>(to)->planeRes == dm_->storeCarLv)
    ++to;
  ASSERT_NE(TableManager::GetConfig<StoreTbl>(to), nullptr);
  scene().generateCar = scene().carDelay - 0.001f;
  Frame();
  CarObj* first = scene().cars.Made().at(0);
  const std::string oldLook = first->lastRes;
  Step(0.5f);
  const float before = first->node().localPosition.x;
  Frame();
  const float oldStep = first->node().localPosition.x - before;
  player().Gold = 1e9f;
  while (player().storeData.lv < to) dm_->storeLvUp(0);
  const float x = first->node().localPosition.x;
  Frame();
  // One frame's movement must grow by the ratio of the new speed to level 1's.
  EXPECT_NEAR(first->node().localPosition.x - x,
              oldStep * dm_->carSpeedMul / TableManager::GetConfig<StoreTbl>(1)->speed, 1e-2f);
  EXPECT_EQ(first->lastRes, oldLook);  // keeps its look while on the road
  scene().generateCar = scene().carDelay - 0.001f;
  Frame();
  CarObj* next = nullptr;
  for (CarObj* c : scene().cars.Made())
    if (c != first && c->state() == carState::Run) next = c;
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->lastRes, dm_->storeCarLv);
  EXPECT_NE(next->lastRes, oldLook);
}
