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
