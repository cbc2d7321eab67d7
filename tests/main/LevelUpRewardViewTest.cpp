// The level-up reward, played as a new player would: fill the experience, take the level, and take
// the new level's gold plainly or through a video.
#include <gtest/gtest.h>

#include "foundation/Utils.h"
#include "foundation/tables/LevelUpTbl.h"
#include "main/CrazyView.h"
#include "main/LevelUpRewardView.h"
#include "main/RewardView.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

namespace {

class LevelUpRewardViewTest : public FarmWorld {
 protected:
  const LevelUpConfig& Row(int level) { return *TableManager::GetConfig<LevelUpTbl>(level); }
  std::string Path(const std::string& part) { return Top("ui_levelupreward") + part; }
};

TEST_F(LevelUpRewardViewTest, NewPlayerTakesTheLevelTwoGoldPlainlyOnceTheFeedAdHasSettled) {
  BuildWithPopups();
  player().Exp = dm_->needExp;
  const double gold = player().Gold;
  LevelUp();
  ASSERT_EQ(player().PlayerLevel, 2);
  dm_->viewType = 1;  // the plain choice may bring an interstitial: let it, to see the roll
  dm_->viewAdProb = 100;
  Step(0.05f);
  ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
  EXPECT_EQ(h_->TextOf(Path("btnNormal/Amount")), Utils::GetString(Row(2).RewardNum));
  EXPECT_EQ(h_->TextOf(Path("btnAd/Amount")),
            Utils::GetString(Row(2).RewardNum * Config::Get<float>("LevelRewardMul")));
  EXPECT_EQ(native_->CountOf("showFeedAd"), 1u);

  EXPECT_FALSE(h_->Click(Path("btnNormal")));  // greyed while the feed ad settles
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  WaitFeedAd();
  EXPECT_TRUE(h_->Click(Path("btnNormal")));
  EXPECT_DOUBLE_EQ(player().Gold, gold + Row(2).RewardNum);
  EXPECT_DOUBLE_EQ(Stored().Gold, gold + Row(2).RewardNum);
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
  EXPECT_FALSE(manager->ShowingTopUi());
  EXPECT_EQ(native_->CountOf("showInteractionAd"), 1u);
  EXPECT_EQ(native_->CountOf("closeFeedAd"), 1u);
}

TEST_F(LevelUpRewardViewTest, AVideoPaysTheMultipliedRewardAndAFailedOnePaysNothing) {
  BuildWithPopups();
  player().Exp = dm_->needExp;
  LevelUp();
  dm_->viewType = 1;
  dm_->viewAdProb = 100;
  Step(0.05f);
  const double gold = player().Gold;

  ASSERT_TRUE(h_->Click(Path("btnAd")));  // usable at once: the feed ad holds back only the plain choice
  ASSERT_EQ(native_->CountOf("playVideoAd"), 1u);
  EXPECT_EQ(native_->CallsOf("playVideoAd")[0].args, (eng::Native::Args{"0"}));
  EXPECT_TRUE(Mask::Instance()->Showing());
  FinishVideo(false);
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
  EXPECT_EQ(tips.back(), LocalizationManager::Lookup("rewardadfail"));

  ASSERT_TRUE(h_->Click(Path("btnAd")));
  FinishVideo(true);
  EXPECT_DOUBLE_EQ(player().Gold, gold + Row(2).RewardNum * Config::Get<float>("LevelRewardMul"));
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
  EXPECT_FALSE(Mask::Instance()->Showing());
  EXPECT_EQ(native_->CountOf("showInteractionAd"), 0u);  // no view-ad roll after a video
}

// The level is already taken when the popup opens: however it disappears, the reward is paid once.
TEST_F(LevelUpRewardViewTest, ARewardPopupHiddenWithoutAChoiceStillPaysThePlainRewardOnce) {
  struct Case {
    const char* route;
    std::function<void()> hide;
  };
  const std::vector<Case> cases = {
      {"replaced by another popup", [this] { CrazyView::Show(); }},
      {"its layer hidden", [this] { SetTopLayerActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    Fresh();
    BuildWithPopups();
    player().Exp = dm_->needExp;
    LevelUp();
    Step(0.05f);
    const double gold = player().Gold;
    c.hide();
    Step(0.05f);
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
    EXPECT_DOUBLE_EQ(player().Gold, gold + Row(2).RewardNum);
    EXPECT_DOUBLE_EQ(Stored().Gold, gold + Row(2).RewardNum);
    SetTopLayerActive(true);
    manager->CloseTopUI();
    Step(0.05f);
    EXPECT_DOUBLE_EQ(player().Gold, gold + Row(2).RewardNum);  // paid once
  }
}

TEST_F(LevelUpRewardViewTest, AVideoThatCompletesAfterThePopupWasReplacedPaysNothingMore) {
  BuildWithPopups();
  player().Exp = dm_->needExp;
  LevelUp();
  Step(0.05f);
  const double gold = player().Gold;
  ASSERT_TRUE(h_->Click(Path("btnAd")));
  RewardView::Show(ERewardType::Gold, 5);  // opened from code while the video plays
  FinishVideo(true);
  EXPECT_DOUBLE_EQ(player().Gold, gold + Row(2).RewardNum);
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_reward"));  // the completion does not close the popup that replaced it
}

TEST_F(LevelUpRewardViewTest, ALevelWithoutARowClosesAtOnceWithoutPaying) {
  BuildWithPopups();
  const int last = static_cast<int>(TableManager::GetTable<LevelUpTbl>()->list.back().Level);
  player().PlayerLevel = last + 1;  // an edited record: the table ends below it
  const double gold = player().Gold;
  LevelUpRewardView::Show();
  Step(0.05f);
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
  EXPECT_FALSE(manager->ShowingTopUi());
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  EXPECT_EQ(native_->CountOf("showFeedAd"), 0u);
  EXPECT_TRUE(log_->ExpectError("没有找到id为" + std::to_string(last + 1) + "的LevelUpTbl数据"));
  EXPECT_TRUE(log_->ExpectError("level-up reward at level " + std::to_string(last + 1) +
                                " without a LevelUp row: nothing paid"));
}

}  // namespace
