#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Time.h"
#include "farm/FarmUtil.h"
#include "farm/GoodsObj.h"
#include "foundation/Config.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/LogCapture.h"

using testing_support::FarmWorld;

class FarmSceneTest : public FarmWorld {};

TEST_F(FarmSceneTest, RowShowsOpenFarmsAndFiveLockedAndGrowsWhenOneOpens) {
  ASSERT_EQ(player().farms.size(), 20u);
  OpenFarms(3);
  Build();
  ASSERT_EQ(scene().farms.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(scene().farms[i]->Type, i + 1);
  EXPECT_EQ(scene().collects.size(), 1u);  // (8 - 1) / 5

  // Calling this on the shown farm opens it directly, without paying its price or waiting. With
  // four farms open and five locked ones after them, the row must reach nine.
  shown(4).realFarmActive();
  Step(1.5f);
  ASSERT_EQ(scene().farms.size(), 9u);
  EXPECT_EQ(scene().farms.back()->Type, 9);
  EXPECT_TRUE(farm(4).isActive);
  EXPECT_TRUE(h_->IsVisible("main/FarmScroll/farmContent"));
  // The row is stacked from the top and the belt follows it.
  EXPECT_FLOAT_EQ(scene().RowY(shown(1)), -FarmScene::FarmHeight / 2);
  // Farms hang downwards from y = 0 and are placed by their centre, so the ninth lies eight full
  // heights plus a half below the top.
  EXPECT_FLOAT_EQ(scene().RowY(shown(9)), -FarmScene::FarmHeight * 8.5f);
}

TEST_F(FarmSceneTest, BeltAndBackgroundSpanTheRowFromTheFirstFrameAndGrowWithIt) {
  OpenFarms(3);
  objs_ = MainScene::Build(h_->scene());
  eng::Node* beltImg = h_->Find("main/FarmScroll/belt/beltImg");
  ASSERT_NE(beltImg, nullptr);
  struct Moment {
    const char* what;
    std::function<void()> act;
    size_t farms;
  };
  for (const Moment& m :
       {Moment{"first frame", [] {}, 8u}, Moment{"a farm opened", [this] { shown(4).realFarmActive(); }, 9u}}) {
    SCOPED_TRACE(m.what);
    m.act();
    Frame();
    ASSERT_EQ(scene().farms.size(), m.farms);
    const float row = scene().farmContent->size.y;
    EXPECT_FLOAT_EQ(row, FarmScene::FarmHeight * static_cast<float>(m.farms) + FarmScene::EndRoom);
    EXPECT_FLOAT_EQ(scene().belt->size.y, row);
    EXPECT_FLOAT_EQ(beltImg->size.x, row);  // the picture lies on its side along the row
    EXPECT_FLOAT_EQ(scene().farmBg->node().size.y, row + 50);
  }
}

// With the column dragged to its end the last farm stands clear of the page's dock: its open button
// takes a tap, and the farm starts opening.
TEST_F(FarmSceneTest, TheLastFarmsOpenButtonIsClearOfTheDockWithTheColumnAtItsEnd) {
  OpenFarms(19);
  player().PlayerLevel = 57;  // where the shipped tables unlock farm 20
  player().Gold = 2 * FarmUtil::FarmActiveCost(20);
  Build();
  ASSERT_EQ(scene().farms.size(), 20u);
  ASSERT_TRUE(FarmUtil::CanActivate(20, player().PlayerLevel));
  for (int i = 0; i < 30; ++i) h_->Drag({0, -300}, {0, 300}, 4);
  Step(2.0f);
  EXPECT_FALSE(h_->Screenshot("farm_row_end", 450, 800).empty());
  EXPECT_TRUE(Tap(shown(20).btnActive)) << "the open button is covered";
  EXPECT_NE(farm(20).activeTime, 0);
}

// Six open farms and five locked ones make a row of 11, which gives (11 - 1) / 5 = 2 collectors.
TEST_F(FarmSceneTest, CollectorsAndWhereGoodsOfFarmElevenStop) {
  OpenFarms(6);
  Build(3.0f);
  ASSERT_EQ(scene().farms.size(), 11u);
  ASSERT_EQ(scene().collects.size(), 2u);
  EXPECT_FLOAT_EQ(scene().collects[0]->localPosition.y, -1700);
  EXPECT_FLOAT_EQ(scene().collects[1]->localPosition.y, -3415);

  const float before = player().storeData.storeValue;
  const float cycle = FarmUtil::CycleValue(farm(1), false);
  scene().addGoods(scene().RowY(shown(11)) - 80, cycle, 11, shown(11).chuanSong);
  GoodsObj* item = scene().sortGoods.back();
  // The end lies 50 below the collector: -3415 - 50 = -3465 for farm 11, and likewise -1700 - 50 =
  // -1750 for farm 10 further down.
  EXPECT_FLOAT_EQ(item->endY, -3465);
  // Let no vehicle take stock away while the item rides.
  scene().generateCar = -100;
  float highest = -1e9f;
  for (int i = 0; i < 600 && item->node().activeSelf(); ++i) {
    // Recorded before the frame runs, so the final position is left out. That step may pass the
    // end by up to one frame's travel, while the heights seen during the ride must stay below it.
    highest = std::max(highest, item->node().localPosition.y);
    Frame();
  }
  // The loop also stops after 600 frames, so this tells an arrival from a timeout.
  EXPECT_FALSE(item->node().activeSelf());
  EXPECT_GE(item->node().localPosition.y, -3465);
  EXPECT_LT(item->node().localPosition.y, -3465 + GoodsObj::GoodsSpeed / 60 + 0.01f);
  EXPECT_LT(highest, -3465);
  EXPECT_FLOAT_EQ(player().storeData.storeValue, before + cycle);
  // Farms 1 to 5 deliver to the top of the belt, farms 6 to 10 to the first collector.
  scene().addGoods(-500, 1, 3, nullptr);
  EXPECT_FLOAT_EQ(scene().sortGoods.back()->endY, 0);
  scene().addGoods(-2000, 1, 10, nullptr);
  EXPECT_FLOAT_EQ(scene().sortGoods.back()->endY, -1750);
}

TEST_F(FarmSceneTest, GoodsAreDrawnHighestFirstAboveTheCollectors) {
  OpenFarms(6);
  Build(3.0f);
  ASSERT_EQ(scene().collects.size(), 2u);
  // generateCar counts up to carDelay before a vehicle leaves, so a large negative value puts off
  // the next departure well past the end of the test.
  scene().generateCar = -100;
  // Items put on the belt at different heights and times; none reaches its end during the test.
  const struct {
    float y;
    int farm;
  } made[] = {{-1500, 1}, {-3000, 9}, {-1900, 2}, {-4500, 11}, {-800, 3}, {-1200, 4}};
  for (const auto& m : made) {
    scene().addGoods(m.y, 1, m.farm, nullptr);
    Step(0.3f);
  }
  Step(1.0f);  // the last one has left its transfer and the belt was sorted
  const auto& children = scene().beltContent->children();
  const size_t base = scene().collects.size();
  // The belt's children are the collectors followed by the goods in the order of sortGoods, which
  // lets the loop below pair child i with sortGoods[i - base].
  ASSERT_EQ(children.size(), base + scene().sortGoods.size());
  for (size_t i = 0; i < base; ++i)
    EXPECT_NE(std::find(scene().collects.begin(), scene().collects.end(), children[i].get()), scene().collects.end());
  // The riding items (all at one speed since the sort) are in drawing order: higher first.
  float above = 1e9f;
  size_t riding = 0;
  for (size_t i = base; i < children.size(); ++i) {
    const GoodsObj* g = scene().sortGoods[i - base];
    EXPECT_EQ(&g->node(), children[i].get());
    // Items that are hidden or not yet moving on the belt have no settled place in the order, so
    // they are not compared.
    if (!g->node().activeSelf() || !g->canMove) continue;
    ++riding;
    EXPECT_GE(above, g->zorder()) << i;
    above = g->zorder();
  }
  // Without this count the order check would also pass if the loop had skipped every item.
  EXPECT_GE(riding, 6u);
}

TEST_F(FarmSceneTest, GoodsWaitAtTheirHeightForACollectorThatIsNotPlacedYet) {
  OpenFarms(11);
  objs_ = MainScene::Build(h_->scene());
  Step(0.05f);  // farms are there; the resize and the collectors (0.5 s apart) come later
  ASSERT_EQ(scene().farms.size(), 16u);
  ASSERT_TRUE(scene().collects.empty());
  scene().generateCar = -100;
  const float before = player().storeData.storeValue;
  // Goods of farm 16 made just under the third collector's spot (-5130), which appears at about 1.5 s.
  scene().addGoods(-5190, 7, 16, nullptr);
  GoodsObj* item = scene().sortGoods.back();
  // The end height is known before the collector exists: -5130 - 50 = -5180. The item starts only
  // 10 below it, so it arrives long before the collector does.
  EXPECT_FLOAT_EQ(item->endY, -5180);
  Step(1.0f);
  ASSERT_LT(scene().collects.size(), 3u);
  EXPECT_TRUE(item->waitingForCollector());
  EXPECT_TRUE(item->node().activeSelf());
  EXPECT_FLOAT_EQ(item->node().localPosition.y, -5180);
  // Waiting goods are not in stock yet; their 7 is added once, when the collector has appeared.
  EXPECT_FLOAT_EQ(player().storeData.storeValue, before);
  Step(1.0f);
  ASSERT_EQ(scene().collects.size(), 3u);
  EXPECT_FALSE(item->node().activeSelf());
  EXPECT_FLOAT_EQ(player().storeData.storeValue, before + 7);
}

TEST_F(FarmSceneTest, VehicleTappedTwiceKeepsAFullBoostFromTheSecondTap) {
  Build();
  const float boost = Config::Get<float>("CarDoubleTime");
  // Steps over what is left of the delay, with 0.05 s to spare so that rounding cannot keep the
  // vehicle back.
  Step(scene().carDelay - scene().generateCar + 0.05f);  // a vehicle leaves
  ASSERT_FALSE(scene().cars.Made().empty());
  CarObj* car = scene().cars.Made().front();
  ASSERT_TRUE(car->node().activeSelf());
  Step(1.0f);  // out of the store's doorway
  ASSERT_TRUE(h_->Click("main/storeArea/road/roadContent/CarObj(Clone)/btnCar"));
  EXPECT_NEAR(scene().doubleSpeed, boost, 1.5f * testing_support::Harness::kFrame);
  Step(1.0f);
  EXPECT_NEAR(scene().doubleSpeed, boost - 1.0f, 0.02f);
  EXPECT_TRUE(car->carR->node().activeSelf());
  EXPECT_FALSE(car->carW->node().activeSelf());
  ASSERT_TRUE(h_->Click("main/storeArea/road/roadContent/CarObj(Clone)/btnCar"));
  // The second tap sets the boost back to its full length. If the times were added up, the result
  // would be about 2 * boost - 1.
  EXPECT_NEAR(scene().doubleSpeed, boost, 1.5f * testing_support::Harness::kFrame);
  EXPECT_GT(scene().doubleSpeed, boost - 2 * testing_support::Harness::kFrame);
}

// Crazy mode is the page's; the animals and the vehicles of its farm scene move with it.
TEST_F(FarmSceneTest, CrazyModeOfThePageSpeedsAnimalsAndVehicles) {
  farm(1).aniNum = 1;
  Build();
  Step(scene().carDelay - scene().generateCar + 0.05f);  // a vehicle leaves
  ASSERT_FALSE(scene().cars.Made().empty());
  CarObj* car = scene().cars.Made().front();
  auto travelled = [&] {
    const float from = car->node().localPosition.x;
    Step(0.2f);
    return car->node().localPosition.x - from;
  };
  const float normal = travelled();
  ASSERT_GT(normal, 0);
  EXPECT_FLOAT_EQ(shown(1).anis.front()->crazyMul(), 1);
  page().enterCrazyMod(3);
  EXPECT_NEAR(travelled(), 3 * normal, 0.01f * normal);
  EXPECT_FLOAT_EQ(shown(1).anis.front()->crazyMul(), 3);
}

TEST_F(FarmSceneTest, DeliveryDuringDoubleProfitPaysTwiceAsGoldAndExperience) {
  Build();
  player().DoubleProfitTime = eng::Clock::NowLocalTicks() + 600 * eng::Clock::kTicksPerSecond;
  ASSERT_TRUE(player().hasDoubleProfit());
  // With no star bonus the payment is doubled and nothing else: 30 * 2 = 60.
  ASSERT_FLOAT_EQ(dm_->addPer(), 0);
  const float gold = player().Gold, exp = player().Exp;
  CarObj* car = scene().cars.Made().empty() ? nullptr : scene().cars.Made().front();
  // Ends a trip by hand with a value of 30, so the result depends neither on the stock nor on the
  // drive. The vehicle may be null here if none has been made yet.
  scene().CarEnd(car, 30);
  EXPECT_FLOAT_EQ(player().Gold, gold + 60);
  EXPECT_FLOAT_EQ(player().Exp, exp + 60);
  // An empty trip pays nothing.
  scene().CarEnd(car, 0);
  EXPECT_FLOAT_EQ(player().Gold, gold + 60);
}

TEST_F(FarmSceneTest, VehiclesTakeTheTripFromTheStoreAndPayOnArrival) {
  Build();
  // Restarts the countdown, so the next vehicle leaves a full carDelay from here, after the stock
  // has been set.
  scene().generateCar = 0;
  player().storeData.storeValue = 30;  // below one trip (40)
  const float gold = player().Gold;
  Step(scene().carDelay + 0.02f);
  // A stock smaller than a trip is taken whole: the vehicle leaves with 30 rather than waiting for
  // 40.
  EXPECT_FLOAT_EQ(player().storeData.storeValue, 0);
  CarObj* car = scene().cars.Made().front();
  EXPECT_FLOAT_EQ(car->value, 30);
  EXPECT_EQ(car->lastRes, dm_->storeCarLv);
  Step(scene().carTime + 0.2f);
  EXPECT_FALSE(car->node().activeSelf());
  EXPECT_FLOAT_EQ(player().Gold, gold + 30);
  // After its arrival the vehicle is back in the pool, ready for another trip.
  EXPECT_EQ(scene().cars.IdleCount(), 1u);
  EXPECT_EQ(page().flyNums()->MadeCount() >= 1, true);
}
