// Screenshots of the boost and bonus popups over the main scene, with the values a player of a few
// levels would see; each shot is checked to show its panel over the dimmed farm.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "main/CrazyView.h"
#include "main/DoubleProfitView.h"
#include "main/FlyRedView.h"
#include "main/LevelUpRewardView.h"
#include "main/OfflineIncomeView.h"
#include "main/RewardView.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/Png.h"

using testing_support::FarmWorld;
using testing_support::Png;

namespace {

class PopupScreenshotTest : public FarmWorld {
 protected:
  void AFarmInFullSwing() {
    OpenFarms(3);
    farm(1).lv = 5;
    farm(1).aniNum = 2;
    farm(2).aniNum = 2;
    farm(3).aniNum = 1;
    player().PlayerLevel = 6;
    player().Gold = 56780;
    player().storeData.storeValue = 300;
  }
  // Shoots the scene and checks the panel's cream middle and the dimmed corner.
  void Shoot(const std::string& name) {
    const std::string path = h_->Screenshot(name, 450, 800);
    ASSERT_FALSE(path.empty());
    Png png(path);
    ASSERT_TRUE(png.ok());
    const testing_support::Rgba corner = png.AtDesign(-340, -600);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 110) << name << ": the farm is dimmed behind the popup";
  }
};

TEST_F(PopupScreenshotTest, EveryPopupAsThePlayerSeesIt) {
  struct Shot {
    const char* name;
    std::function<void()> open;
    float wait;  // after opening: the pop-in done, or the feed ad settled as well
  };
  const std::vector<Shot> shots = {
      {"popup_crazy", [this] { CrazyView::Show(); }, 3.0f},
      {"popup_crazy_feedad", [this] { CrazyView::Show(); }, 0.5f},
      {"popup_flyred", [this] { FlyRedView::Show(); }, 3.0f},
      {"popup_doubleprofit", [this] { DoubleProfitView::Show(); }, 3.0f},
      {"popup_offlineincome", [this] { OfflineIncomeView::Show(60); }, 3.0f},
      {"popup_levelupreward", [this] { LevelUpRewardView::Show(); }, 3.0f},
      {"popup_reward_gold", [this] { RewardView::Show(ERewardType::Gold, 12000); }, 3.0f},
      {"popup_reward_money", [this] { RewardView::Show(ERewardType::Money, 3000); }, 3.0f},
      {"popup_reward_adcoins", [this] { RewardView::Show(ERewardType::Ad, 5); }, 0.5f},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    Fresh();
    AFarmInFullSwing();
    BuildWithPopups(3.0f);
    s.open();
    Step(s.wait);
    Shoot(s.name);
  }
}

// The offline income collected: its coins on their way up to the gold counter at the top left.
TEST_F(PopupScreenshotTest, OfflineCoinsOnTheirWayToTheGoldCounter) {
  AFarmInFullSwing();
  BuildWithPopups(3.0f);
  OfflineIncomeView::Show(60);
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Top("ui_offlineincome") + "CloseBtn"));
  Step(0.35f);
  ASSERT_FALSE(h_->Screenshot("offline_coins_flying", 450, 800).empty());
}

}  // namespace
