// The shell's screens drawn over the main scene by the real renderer (dummy video driver): the
// settings screen and a message with a tip. The PNGs are kept as artefacts for a look.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Tips.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/Png.h"
#include "ui/TipsPage.h"
#include "ui/UIManager.h"
#include "ui/UserCenterView.h"

using testing_support::FarmWorld;
using testing_support::Png;
using testing_support::Rgba;

namespace {

class MainShellScreenshotTest : public FarmWorld {
 protected:
  void StartMidGame() {
    OpenFarms(3);
    farm(1).lv = 4;
    farm(1).aniNum = 4;
    farm(2).aniNum = 2;
    farm(3).aniNum = 1;
    player().Gold = 86420;
    Build(2.0f);
  }
};

int Brightness(Rgba c) { return c.r + c.g + c.b; }

TEST_F(MainShellScreenshotTest, UserCenterOverTheFarm) {
  StartMidGame();
  const std::string before = h_->Screenshot("main_shell_home");
  ASSERT_FALSE(before.empty());
  UserCenterView::Show();
  h_->Step(0.5f);  // the panel has popped
  const std::string path = h_->Screenshot("main_usercenter");
  ASSERT_FALSE(path.empty());
  Png home(before), shot(path);
  ASSERT_TRUE(home.ok() && shot.ok());
  // The display's top bar is dimmed by the screen over it.
  EXPECT_LT(Brightness(shot.AtDesign(0, 620)), Brightness(home.AtDesign(0, 620)) * 3 / 4);
  // Music switched off by the player.
  ASSERT_TRUE(h_->Click("UI/AllUI/ui_usercenter/Panel/MusicRow/MusicToggle"));
  ASSERT_FALSE(h_->Screenshot("main_usercenter_music_off").empty());
}

TEST_F(MainShellScreenshotTest, MessageScreenWithATipOverTheFarm) {
  StartMidGame();
  TipsPage::Show("今日的视频次数已用完，明天再来吧！");
  h_->Step(0.5f);
  Tips::ShowByKey("gold_notEnough");
  h_->Step(0.2f);
  ASSERT_FALSE(h_->Screenshot("main_tipspage").empty());
  h_->Step(2.5f);  // the buttons are back
  ASSERT_FALSE(h_->Screenshot("main_tipspage_ready").empty());
}

}  // namespace
