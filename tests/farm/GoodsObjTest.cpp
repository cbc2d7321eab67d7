/*
 * Follows one goods item from a farm's transfer point across to the belt, up into a nearly full
 * store, and back out of the idle pool.
 */
#include <gtest/gtest.h>

#include "farm/GoodsObj.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

class GoodsObjTest : public FarmWorld {};

TEST_F(GoodsObjTest, TransferOntoTheBeltThenRideUpAndFillTheStoreUpToItsLimit) {
  Build();
  // Far below carDelay, so no vehicle leaves and takes stock during the test.
  scene().generateCar = -1000;
  // Room for 5 of the item's 10, so the cap is reached.
  player().storeData.storeValue = dm_->storeLimit - 5;
  scene().addGoods(-400, 10, 1, shown(1).chuanSong);
  GoodsObj* item = scene().sortGoods.back();
  EXPECT_FLOAT_EQ(item->node().WorldPosition().x, shown(1).chuanSong->WorldPosition().x);
  EXPECT_FALSE(item->canMove);
  Step(0.5f);
  EXPECT_NEAR(item->node().localPosition.x, 20, 0.5f);
  EXPECT_FALSE(item->canMove);
  Step(0.45f);
  EXPECT_TRUE(item->canMove);
  EXPECT_FLOAT_EQ(item->node().localPosition.x, item->startPos.x);
  // From -400 up to 0 at belt speed, plus a little slack.
  Step(400 / GoodsObj::GoodsSpeed + 0.1f);
  EXPECT_FALSE(item->node().activeSelf());
  EXPECT_FLOAT_EQ(player().storeData.storeValue, dm_->storeLimit);  // value above the limit is lost
  // The idle item is reused for the next one.
  scene().addGoods(-400, 10, 1, shown(1).chuanSong);
  EXPECT_EQ(scene().sortGoods.back(), item);
  EXPECT_EQ(scene().goods.IdleCount(), 0u);
}
