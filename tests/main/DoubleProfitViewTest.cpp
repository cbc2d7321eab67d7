// The double-profit popup: a video buys "DoubleProfitTime" seconds of doubled delivery gold, up to
// "DoubleProfitCount" times a day.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/widgets/Text.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TimeUtils.h"
#include "main/DoubleProfitView.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

namespace {

class DoubleProfitViewTest : public FarmWorld {
 protected:
  std::string Path(const std::string& part) { return Top("ui_doubleprofit") + part; }

  // The page's double-profit button text.
  eng::Text* GiveThePageItsCountdown() {
    eng::Node* n = h_->Find("main/MainPage")->CreateChild("txtDoubleTime");
    auto* t = n->AddComponent<eng::Text>("", 24);
    page().txtDoubleTime = t;
    return t;
  }
};

TEST_F(DoubleProfitViewTest, AVideoBuysTenMinutesTheButtonCountsThemDownAndThePopupCloses) {
  BuildWithPopups();
  eng::Text* countdown = GiveThePageItsCountdown();
  page().RestartDoubleProfit();
  Step(0.05f);
  EXPECT_EQ(countdown->text, "收益翻倍");

  DoubleProfitView::Show();  // the page's double button
  Step(0.05f);
  const int seconds = Config::Get<int32_t>("DoubleProfitTime", 600);
  EXPECT_EQ(h_->TextOf(Path("AddTime")), LocalizationManager::LookupFormat("double_profit_time", seconds));
  EXPECT_EQ(h_->TextOf(Path("LeaveCount")), LocalizationManager::LookupFormat("leave_count", 10));
  EXPECT_FALSE(h_->IsVisible(Path("CloseBtn")));  // hidden while the feed ad settles
  EXPECT_EQ(native_->CountOf("showFeedAd"), 1u);

  ASSERT_TRUE(h_->Click(Path("DoubleBtn")));
  EXPECT_EQ(native_->CallsOf("playVideoAd").at(0).args, (eng::Native::Args{"5"}));
  FinishVideo(true);
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_doubleprofit"));
  EXPECT_TRUE(player().hasDoubleProfit());
  EXPECT_NEAR(player().DoubleProfitTimeLeft(), seconds, 1);
  EXPECT_EQ(player().DoubleProfitCount, 1);
  EXPECT_EQ(Stored().DoubleProfitCount, 1);
  EXPECT_EQ(Stored().DoubleProfitTime, player().DoubleProfitTime);
  EXPECT_EQ(countdown->text, "10:00");
  Step(1.0f);
  EXPECT_EQ(countdown->text, "09:59");
  Step(seconds - 1.0f);
  EXPECT_EQ(countdown->text, "收益翻倍");
}

// A clock put back a day between two sessions neither stretches the grant to a day nor takes it
// away: what was left runs on with the play, and the clock put right again changes nothing.
TEST_F(DoubleProfitViewTest, AClockPutBackNeverStretchesTheGrant) {
  const std::string countdown = "main/MainPage/dock/btnDouble/plate/txtDoubleTime";
  BuildWithPopups();
  DoubleProfitView::Show();
  Step(0.05f);
  ASSERT_TRUE(h_->Click(Path("DoubleBtn")));
  FinishVideo(true);
  ASSERT_EQ(Config::Get<int32_t>("DoubleProfitTime", 600), 600);
  Step(60);
  EXPECT_NEAR(player().DoubleProfitTimeLeft(), 540, 1);
  dm_->SavePlayerData();

  struct Session {
    const char* clock;
    std::chrono::hours move;
    int64_t left;  // seconds at the start; a minute of play takes 60 more
  };
  const Session sessions[] = {{"put back a day", std::chrono::hours(-24), 540},
                              {"put right again", std::chrono::hours(24), 480}};
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.clock);
    h_.reset();
    eng::Clock::SetNow(eng::Clock::Now() + s.move);
    StartAgain(std::chrono::seconds(0));
    BuildWithPopups(0.05f);
    EXPECT_NEAR(player().DoubleProfitTimeLeft(), s.left, 1);
    const int left = static_cast<int>(player().DoubleProfitTimeLeft());
    EXPECT_THAT(h_->TextOf(countdown),
                ::testing::AnyOf(TimeUtils::GetCountDownTimeNoHour(left), TimeUtils::GetCountDownTimeNoHour(left + 1)));
    Step(60);
    EXPECT_NEAR(player().DoubleProfitTimeLeft(), s.left - 60, 1);
    dm_->SavePlayerData();
  }
}

TEST_F(DoubleProfitViewTest, TheDailyLimitShowsTheCountTipAndTheNextDayItWorksAgain) {
  player().DoubleProfitCount = Config::Get<int32_t>("DoubleProfitCount", 10);
  dm_->SavePlayerData();
  BuildWithPopups();
  DoubleProfitView::Show();
  Step(0.05f);
  EXPECT_EQ(h_->TextOf(Path("LeaveCount")), LocalizationManager::LookupFormat("leave_count", 0));
  ASSERT_TRUE(h_->Click(Path("DoubleBtn")));
  EXPECT_EQ(tips.back(), LocalizationManager::Lookup("count_not_enough"));
  EXPECT_EQ(native_->CountOf("playVideoAd"), 0u);
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_doubleprofit"));

  // The next morning the game starts again: the start of the day resets the count.
  StartAgain(std::chrono::hours(24));
  BuildWithPopups();
  manager->CloseTopUI();  // the night's offline income
  DoubleProfitView::Show();
  Step(0.05f);
  EXPECT_EQ(h_->TextOf(Path("LeaveCount")), LocalizationManager::LookupFormat("leave_count", 10));
  ASSERT_TRUE(h_->Click(Path("DoubleBtn")));
  EXPECT_EQ(native_->CountOf("playVideoAd"), 1u);
}

// A quick video closes the popup before its feed ad has settled; opened again at once, it keeps its
// close button hidden for the whole delay of the new feed ad, not only for what was left of the old.
TEST_F(DoubleProfitViewTest, OpenedAgainRightAfterAQuickVideoItHoldsTheCloseButtonForTheWholeDelay) {
  BuildWithPopups();
  const float delay = Config::Get<float>("FeedAdDelaySeconds", 2.5f);
  DoubleProfitView::Show();
  Step(0.05f);
  ASSERT_TRUE(h_->Click(Path("DoubleBtn")));
  Step(0.5f);
  FinishVideo(true);
  ASSERT_FALSE(h_->IsVisible("UI/TopUI/ui_doubleprofit"));
  Step(0.4f);
  DoubleProfitView::Show();
  Step(delay - 0.3f);  // the first feed ad's delay is long over
  EXPECT_FALSE(h_->IsVisible(Path("CloseBtn")));
  Step(0.35f);
  EXPECT_TRUE(h_->IsVisible(Path("CloseBtn")));
}

TEST_F(DoubleProfitViewTest, ClosingRollsTheCloseScreenAd) {
  BuildWithPopups();
  dm_->clickType = 1;
  dm_->clickAdProb = 100;
  DoubleProfitView::Show();
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Path("CloseBtn")));
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_doubleprofit"));
  EXPECT_EQ(native_->CountOf("showInteractionAd"), 1u);
  EXPECT_FALSE(player().hasDoubleProfit());
}

}  // namespace
