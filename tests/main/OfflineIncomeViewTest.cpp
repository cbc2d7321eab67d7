// Offline income, played as a returning player: quit, come back later, and collect what the farms
// made meanwhile, once or doubled by a video.
#include <gtest/gtest.h>

#include <chrono>

#include "farm/FarmUtil.h"
#include "farm/FlyReward.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Utils.h"
#include "tests/main/PopupWorld.h"

using testing_support::PopupWorld;

namespace {

// Plays a returning player: a save is written, the clock moves on, the scene is rebuilt on the
// same store, and the popup is then collected, doubled or hidden. Expected gold is recomputed from
// the farm records, so it follows the shipped tables instead of fixed numbers. Payments are
// compared with the live player and mostly also with the stored record, which catches a grant that
// was not saved. ComeBackAfter() replaces the harness, the data manager and the popups, so
// anything read through them has to be read after it.
class OfflineIncomeViewTest : public PopupWorld {
 protected:
  std::string Path(const std::string& part) { return Top("ui_offlineincome") + part; }

  // A player whose first farm has animals quits and comes back `away` later.
  void ComeBackAfter(std::chrono::seconds away, int animals = 2) {
    // Set on the record and saved before the restart, because StartAgain loads a new data manager
    // from the store and an unsaved count would be lost.
    farm(1).aniNum = animals;
    dm_->SavePlayerData();
    StartAgain(away);
    // StartAgain brings back the services alone; `offline` and `manager` point into the new scene
    // only after this call.
    BuildWithPopups();
  }

  // Reads the farms as they are at the moment of the call. The cast comes first, so the product is
  // taken in double.
  double Income(int minutes) { return static_cast<double>(FarmUtil::GetMinIncome(player().farms)) * minutes; }

  // Flying rewards on their way to the wallet.
  int Flying() {
    int n = 0;
    // Counts only active children that carry a FlyReward, so other nodes under the same parent do
    // not disturb the number.
    for (const auto& c : h_->Find("main/flyNumContent")->children())
      if (c->activeSelf() && c->GetComponent<FlyReward>()) ++n;
    return n;
  }
};

TEST_F(OfflineIncomeViewTest, WholeMinutesAwayUpToTheCapAreOfferedAndTheCloseButtonPaysThemOnce) {
  struct Case {
    const char* away;
    std::chrono::seconds seconds;
    int minutes;  // offered; 0 = no popup
  };
  // The expected minutes follow the setting: with a cap of 10, both 600 s and 3 h would offer 10,
  // while 59 s stays at 0.
  const int cap = Config::Get<int32_t>("MaxOfflineTime", 10);
  const std::vector<Case> cases = {
      {"59 s: not a whole minute", std::chrono::seconds(59), 0},
      {"600 s", std::chrono::seconds(600), std::min(10, cap)},
      {"3 h: capped", std::chrono::hours(3), std::min(180, cap)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    Fresh();
    ComeBackAfter(c.seconds);
    EXPECT_EQ(player().OfflineTime, 0);  // cleared in every case, and saved
    EXPECT_EQ(Stored().OfflineTime, 0);
    ASSERT_EQ(h_->IsVisible("UI/TopUI/ui_offlineincome"), c.minutes > 0);
    if (c.minutes == 0) continue;
    EXPECT_EQ(offline->time(), c.minutes);
    EXPECT_EQ(h_->TextOf(Path("OfflineTime")), LocalizationManager::LookupFormat("offline_time", c.minutes));
    EXPECT_EQ(h_->TextOf(Path("GoldPlate/GoldNum")), "+" + Utils::GetString(Income(c.minutes)));
    // A new player has used no doubling yet. The 10 is written out here, so it has to change along
    // with the OfflineIncomeDoubleCount setting.
    EXPECT_EQ(h_->TextOf(Path("LeaveCount")), LocalizationManager::LookupFormat("leave_count", 10));
    EXPECT_FALSE(h_->IsVisible(Path("CloseBtn")));  // while the feed ad settles
    // Taken before the wait, so gold that arrived from anywhere else before the click would break
    // the exact sum below.
    const double gold = player().Gold;
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Path("CloseBtn")));
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
    EXPECT_DOUBLE_EQ(player().Gold, gold + Income(c.minutes));
    EXPECT_DOUBLE_EQ(Stored().Gold, player().Gold);
    // The reward is still flying although the gold is already in the record and the store: the
    // flight does not delay the payment.
    EXPECT_EQ(Flying(), 1);
    EXPECT_EQ(player().OfflineIncomDoubleCount, 0);
  }
}

TEST_F(OfflineIncomeViewTest, AVideoDoublesTheGoldAndCountsTheDoublingOfTheDay) {
  ComeBackAfter(std::chrono::minutes(30));
  const double gold = player().Gold;
  // Asked of the popup instead of assuming 30, since the cap may cut the time.
  const int minutes = offline->time();
  ASSERT_TRUE(h_->Click(Path("DoubleGetBtn")));  // usable at once
  EXPECT_EQ(native_->CallsOf("playVideoAd").at(0).args, (eng::Native::Args{"5"}));
  FinishVideo(false);  // a failed video changes nothing
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  ASSERT_TRUE(h_->Click(Path("DoubleGetBtn")));
  FinishVideo(true);
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
  // The video closes the popup too, and hiding it pays what is still owed; the total must stay at
  // twice the income, not three times.
  EXPECT_DOUBLE_EQ(player().Gold, gold + 2 * Income(minutes));
  EXPECT_EQ(player().OfflineIncomDoubleCount, 1);
  EXPECT_EQ(Stored().OfflineIncomDoubleCount, 1);  // saved by the grant
  EXPECT_DOUBLE_EQ(Stored().Gold, player().Gold);
}

TEST_F(OfflineIncomeViewTest, WithoutAnimalsThereIsNothingToPayOrFly) {
  for (FarmData& f : player().farms) f.aniNum = f.aniStar = 0;
  // The 0 is needed because the default argument would give the first farm two animals again. The
  // popup still opens: the time away decides that, not the gold.
  ComeBackAfter(std::chrono::minutes(30), 0);
  ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
  EXPECT_EQ(h_->TextOf(Path("GoldPlate/GoldNum")), "+0");
  const double gold = player().Gold;
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Path("CloseBtn")));
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  EXPECT_EQ(Flying(), 0);
}

TEST_F(OfflineIncomeViewTest, TheDoublingsOfTheDayUsedUpShowTheCountTip) {
  // Set before the restart, which saves it, so the used-up count also has to survive being loaded
  // again.
  player().OfflineIncomDoubleCount = Config::Get<int32_t>("OfflineIncomeDoubleCount", 10);
  ComeBackAfter(std::chrono::minutes(30));  // the same day
  EXPECT_EQ(h_->TextOf(Path("LeaveCount")), LocalizationManager::LookupFormat("leave_count", 0));
  ASSERT_TRUE(h_->Click(Path("DoubleGetBtn")));
  EXPECT_EQ(tips.back(), LocalizationManager::Lookup("count_not_enough"));
  // The limit is checked before a video is asked for, so the player never watches one for nothing.
  EXPECT_EQ(native_->CountOf("playVideoAd"), 0u);
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
}

// The record's offline time is gone once the popup opens: whatever hides the popup, its gold is
// paid, once.
TEST_F(OfflineIncomeViewTest, APopupHiddenWithoutItsCloseButtonStillPaysTheSingleAmountOnce) {
  struct Case {
    const char* route;
    std::function<void()> hide;
  };
  const std::vector<Case> cases = {
      {"replaced by another popup",
       [this] {
         // The reward popup only displays its 100 and grants none of it, so the balance may rise
         // by the owed income alone.
         manager->ShowTopUi("ui_reward", {2, 100});
       }},
      {"replaced by the crazy offer", [this] { manager->ShowTopUi("ui_crazy"); }},
      {"its layer hidden", [this] { SetTopLayerActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    Fresh();
    ComeBackAfter(std::chrono::minutes(30));
    ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
    const double gold = player().Gold;
    // Read before the popup is hidden, while its time is still the one on offer.
    const double owed = Income(offline->time());
    c.hide();
    Step(0.05f);
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
    EXPECT_DOUBLE_EQ(player().Gold, gold + owed);
    EXPECT_DOUBLE_EQ(Stored().Gold, gold + owed);
    EXPECT_TRUE(log_->HasContaining("offline income paid as its popup was hidden"));
    // Bringing the layer back and closing the current popup are further chances for a second
    // payment; the balance must not move again.
    SetTopLayerActive(true);
    manager->CloseTopUI();
    Step(0.05f);
    EXPECT_DOUBLE_EQ(player().Gold, gold + owed);  // once
  }
}

}  // namespace
