// Offline income, played as a returning player: quit, come back later, and collect what the farms
// made meanwhile, once or doubled by a video.
#include <gtest/gtest.h>

#include <chrono>

#include "farm/FarmUtil.h"
#include "farm/FlyReward.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Utils.h"
#include "main/CrazyView.h"
#include "main/RewardView.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

namespace {

class OfflineIncomeViewTest : public FarmWorld {
 protected:
  std::string Path(const std::string& part) { return Top("ui_offlineincome") + part; }

  // A player whose first farm has animals quits and comes back `away` later.
  void ComeBackAfter(std::chrono::seconds away, int animals = 2) {
    farm(1).aniNum = animals;
    dm_->ChangeNewPlayer();  // the farm has been open before
    StartAgain(away);
    BuildWithPopups();
  }
  // Where gold lands: the icon of the gold counter.
  eng::Vec3 GoldCounter() { return h_->Find("main/MainPage/goldObj/icon")->WorldPosition(); }
  const FlyReward* InFlight() {
    for (const auto& c : h_->Find("main/flyNumContent")->children())
      if (const auto* r = c->GetComponent<FlyReward>(); r && c->activeSelf()) return r;
    return nullptr;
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
    EXPECT_EQ(h_->TextOf(Path("LeaveCount")), LocalizationManager::LookupFormat("leave_count", 10));
    EXPECT_FALSE(h_->IsVisible(Path("CloseBtn")));  // while the feed ad settles
    const double gold = player().Gold;
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Path("CloseBtn")));
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
    EXPECT_DOUBLE_EQ(player().Gold, gold + Income(c.minutes));
    EXPECT_DOUBLE_EQ(Stored().Gold, player().Gold);
    EXPECT_EQ(Flying(), 1);
    ASSERT_NE(InFlight(), nullptr);
    EXPECT_EQ(InFlight()->target(), GoldCounter());  // gold, not the red-packet wallet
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

// Nothing to pay: whichever way the player leaves, the popup closes and nothing flies; a watched
// doubling video still closes it and counts.
TEST_F(OfflineIncomeViewTest, WithoutAnimalsThereIsNothingToPayOrFly) {
  struct Case {
    const char* choice;
    bool video;
  };
  for (const Case& c : {Case{"close button", false}, Case{"doubling video", true}}) {
    SCOPED_TRACE(c.choice);
    Fresh();
    for (FarmData& f : player().farms) f.aniNum = f.aniStar = 0;
    ComeBackAfter(std::chrono::minutes(30), 0);
    ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
    EXPECT_EQ(h_->TextOf(Path("GoldPlate/GoldNum")), "+0");
    const double gold = player().Gold;
    if (c.video) {
      ASSERT_TRUE(h_->Click(Path("DoubleGetBtn")));
      FinishVideo(true);
    } else {
      WaitFeedAd();
      ASSERT_TRUE(h_->Click(Path("CloseBtn")));
    }
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
    EXPECT_DOUBLE_EQ(player().Gold, gold);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(Stored().OfflineIncomDoubleCount, c.video ? 1 : 0);
  }
}

// The clock moved back and forth between short sessions: each start offers only the time past the
// latest instant the game has seen, so no hour is paid twice, and a start with the clock behind
// offers nothing (and takes nothing).
TEST_F(OfflineIncomeViewTest, AClockMovedBackAndForthPaysEachForwardStretchOnce) {
  SetSetting("MaxOfflineTime", "600");  // no cap in the way of the count
  farm(1).aniNum = 2;
  // A session on the built scene: the player plays 20 s from the start instant, and the last action
  // saves.
  const auto play = [this](int64_t start) {
    if (h_->IsVisible("UI/TopUI/ui_offlineincome")) {
      WaitFeedAd();
      EXPECT_TRUE(h_->Click(Path("CloseBtn")));
    }
    Step(static_cast<float>(start + 20 * eng::Clock::kTicksPerSecond - eng::Clock::NowLocalTicks()) /
         eng::Clock::kTicksPerSecond);
    dm_->SavePlayerData();
  };
  BuildWithPopups();
  play(eng::Clock::NowLocalTicks() - eng::Clock::kTicksPerSecond / 2);  // the first one at 10:00
  struct Start {
    int hour, minute;
    int offered;  // minutes; 0 = no popup
  };
  const Start starts[] = {{12, 0, 119}, {10, 30, 0}, {12, 30, 29}, {11, 0, 0}, {13, 0, 29}};
  int paid = 0;
  for (const Start& s : starts) {
    SCOPED_TRACE(std::to_string(s.hour) + ":" + std::to_string(s.minute));
    h_.reset();
    eng::Clock::SetNowLocal({2026, 12, 22, s.hour, s.minute, 0});
    const int64_t start = eng::Clock::NowLocalTicks();
    StartAgain(std::chrono::seconds(0));
    BuildWithPopups();
    ASSERT_EQ(h_->IsVisible("UI/TopUI/ui_offlineincome"), s.offered > 0);
    if (s.offered > 0) {
      EXPECT_EQ(offline->time(), s.offered);
      paid += offline->time();
    }
    play(start);
  }
  // Away, not playing: 119:40, 29:20 and 29:20 of the three hours from 10:00:20 to 13:00, in whole
  // minutes at each start.
  EXPECT_EQ(paid, 119 + 29 + 29);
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
      {"replaced by another popup", [this] { RewardView::Show(ERewardType::Gold, 100); }},
      {"replaced by the crazy offer", [this] { CrazyView::Show(); }},
      {"its layer hidden", [this] { SetTopLayerActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    Fresh();
    ComeBackAfter(std::chrono::minutes(30));
    ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
    const double gold = player().Gold;
    const double owed = Income(offline->time());
    c.hide();
    Step(0.05f);
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_offlineincome"));
    EXPECT_DOUBLE_EQ(player().Gold, gold + owed);
    EXPECT_DOUBLE_EQ(Stored().Gold, gold + owed);
    EXPECT_TRUE(log_->HasContaining("offline income paid as its popup was hidden"));
    SetTopLayerActive(true);
    manager->CloseTopUI();
    Step(0.05f);
    EXPECT_DOUBLE_EQ(player().Gold, gold + owed);  // once
  }
}

}  // namespace
