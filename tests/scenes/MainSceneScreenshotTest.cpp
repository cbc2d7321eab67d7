#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "farm/AniObj.h"
#include "farm/CarObj.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/Png.h"

using testing_support::FarmWorld;

class MainSceneScreenshotTest : public FarmWorld {};

TEST_F(MainSceneScreenshotTest, FarmColumnEarlyGame) {
  OpenFarms(3);
  farm(1).lv = 3;
  farm(1).aniNum = 4;
  farm(2).aniNum = 2;
  farm(3).aniNum = 1;
  player().Gold = 12345;
  player().storeData.storeValue = 150;
  Build(6.0f);
  shown(1).offerBubble(false);
  shown(2).offerBubble(true);
  Step(0.3f);
  const std::string path = h_->Screenshot("main_farm_column", 450, 800);
  ASSERT_FALSE(path.empty());
  // Scrolled down to the locked farms.
  scene().FarmScroll->SetContentOffset({0, 900});
  Step(0.1f);
  ASSERT_FALSE(h_->Screenshot("main_farm_column_locked", 450, 800).empty());
}

TEST_F(MainSceneScreenshotTest, HatchingTeleporterAndLateGameBelt) {
  OpenFarms(8);
  for (int t = 2; t <= 8; ++t) farm(t).aniNum = 2;
  player().Gold = 5.6e6f;
  Build(8.0f);
  Farm& f = shown(1);
  // Set before the press below; 1.5 s later the hatch is still under way, while the next test
  // waits 6 s to show it finished.
  f.leftTime = -1;
  f.btnEgg->Invoke();
  Step(1.5f);  // the teleporter beams the chicken down
  ASSERT_FALSE(h_->Screenshot("main_farm_hatching", 450, 800).empty());
  scene().FarmScroll->SetContentOffset({0, 1500});
  Step(0.1f);
  ASSERT_FALSE(h_->Screenshot("main_farm_belt_collector", 450, 800).empty());
}

TEST_F(MainSceneScreenshotTest, FirstFramesThenAHatchedChickenAndGoodsValues) {
  OpenFarms(3);
  farm(1).lv = 5;
  farm(1).aniNum = 4;
  farm(2).aniNum = 2;
  farm(3).aniNum = 2;
  // Built directly, not through Build with its seconds, so the first picture comes after just
  // three frames.
  objs_ = MainScene::Build(h_->scene());
  Step(3 * testing_support::Harness::kFrame);  // the belt is there, the animals spread on their walk
  ASSERT_FALSE(h_->Screenshot("main_first_frames", 450, 800).empty());
  Step(1.0f);
  Farm& f = shown(1);
  f.leftTime = -1;
  f.btnEgg->Invoke();
  Step(6.0f);  // the new chicken has joined the others, at their size
  for (int type = 2; type <= 3; ++type) shown(type).addBeltObj(false);
  Step(0.3f);
  ASSERT_FALSE(h_->Screenshot("main_hatched_and_goods_values", 450, 800).empty());
}

// A tapped vehicle runs at double speed and shows it: a flame and gold lines behind it, where a
// vehicle at its usual speed shows the grey road.
TEST_F(MainSceneScreenshotTest, ABoostedVehicleLooksBoosted) {
  Build(0.5f);
  Step(scene().carDelay - scene().generateCar + 0.05f);  // a vehicle leaves
  ASSERT_FALSE(scene().cars.Made().empty());
  const CarObj* car = scene().cars.Made().front();
  Step(1.6f);  // out on the road
  // The warmest pixel behind the vehicle, above the fence below the road: red well above blue for
  // the flame and the gold lines.
  auto warmthBehind = [&](const std::string& shot) {
    testing_support::Png png(shot);
    EXPECT_TRUE(png.ok());
    const eng::Vec3 at = car->node().WorldPosition();
    int warmest = -255;
    for (float dx = -150; dx <= -82; dx += 4) {
      for (float dy = 20; dy <= 60; dy += 4) {
        const testing_support::Rgba c = png.AtDesign(at.x + dx, at.y + dy);
        warmest = std::max(warmest, int(c.r) - int(c.b));
      }
    }
    return warmest;
  };
  EXPECT_LT(warmthBehind(h_->Screenshot("main_vehicle_normal", 450, 800)), 80);
  ASSERT_TRUE(h_->Click("main/storeArea/road/roadContent/CarObj(Clone)/btnCar"));
  Step(0.1f);
  ASSERT_TRUE(car->carR->node().activeSelf());
  EXPECT_GT(warmthBehind(h_->Screenshot("main_vehicle_boosted", 450, 800)), 120);
}
