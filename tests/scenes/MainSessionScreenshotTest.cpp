// Screenshots of the main scene as a player reaches its screens: the level-up reward after a tap on
// the level button, and the user centre after a tap on the settings button.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/FarmWorld.h"
#include "tests/support/Png.h"

using testing_support::FarmWorld;
using testing_support::Png;

namespace {

class MainSessionScreenshotTest : public FarmWorld {
 protected:
  // Shoots the scene and checks that the farm's corner is dimmed behind the screen.
  void Shoot(const std::string& name) {
    const std::string path = h_->Screenshot(name, 450, 800);
    ASSERT_FALSE(path.empty());
    Png png(path);
    ASSERT_TRUE(png.ok());
    const testing_support::Rgba corner = png.AtDesign(-340, -600);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 110) << name << ": the farm is dimmed behind the screen";
  }
};

TEST_F(MainSessionScreenshotTest, TheLevelUpRewardAndTheUserCentreReachedByTaps) {
  OpenFarms(2);
  farm(1).aniNum = 2;
  farm(2).aniNum = 1;
  BuildWithPopups(3.0f);
  player().Exp = dm_->needExp;
  Step(0.2f);
  ASSERT_TRUE(h_->Click("main/MainPage/btnLv"));
  WaitFeedAd();
  ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
  Shoot("session_levelupreward");
  // The popup takes every tap: the display's buttons beneath it do not react.
  EXPECT_FALSE(h_->Click("main/MainPage/btnConfig"));
  EXPECT_FALSE(h_->Click("main/MainPage/dock/btnSign"));
  EXPECT_FALSE(manager->ShowingUI());
  ASSERT_TRUE(h_->Click(Top("ui_levelupreward") + "btnNormal"));
  Step(1.0f);

  ASSERT_TRUE(h_->Click("main/MainPage/btnConfig"));
  Step(1.0f);
  ASSERT_TRUE(h_->IsVisible("UI/AllUI/ui_usercenter"));
  Shoot("session_usercenter");
}

}  // namespace
