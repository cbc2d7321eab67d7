/*
 * Plays the main scene at different stages of progress and saves 450 by 800 pictures of it. Farm
 * and player values are set before the scene is built, then time is stepped so that the picture
 * catches the wanted moment. The tests check only that a path came back, so the look of the PNGs
 * is left to the eye.
 */
#include <gtest/gtest.h>

#include "farm/AniObj.h"
#include "tests/farm/FarmWorld.h"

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
