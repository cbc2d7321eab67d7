// The seven-day screen's edges on the main scene without a game server: goals of a kind the table
// may hold but nothing feeds, records that lack a line the tables have, the audit build, and the
// screen after the event is over.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/io/Clock.h"
#include "engine/io/Native.h"
#include "features/SevenDayRedPoint.h"
#include "features/SevenGoalData.h"
#include "features/SevenGoalView.h"
#include "main/DoubleProfitView.h"
#include "services/SDKManager.h"
#include "tests/support/SevenGoalWorld.h"

namespace {

using testing_support::SevenGoalWorld;

// Day 1: an Ad goal of two videos, a top-up goal and a level-3 goal; day 2: an Ad goal of one video and
// a level-2 goal.
constexpr const char* kGoals = R"([
  {"day":1,"type":1,"desc":"看x个视频","icon":"ui_icon_goal_ad","maxProgress":2,"score":40,"rewardType":2,"count":500},
  {"day":1,"type":4,"desc":"充值x元","icon":"ui_icon_goal_charge","maxProgress":6,"score":10,"rewardType":1,"count":100},
  {"day":1,"type":2,"desc":"升到x级","icon":"ui_icon_goal_level","maxProgress":3,"score":10,"rewardType":1,"count":100},
  {"day":2,"type":1,"desc":"看x个视频","icon":"ui_icon_goal_ad","maxProgress":1,"score":60,"rewardType":2,"count":900},
  {"day":2,"type":2,"desc":"升到x级","icon":"ui_icon_goal_level","maxProgress":2,"score":10,"rewardType":2,"count":50}
])";

class SevenGoalViewTest : public SevenGoalWorld {
 protected:
  void SetUp() override {
    SevenGoalWorld::SetUp();
    TableManager::RefreshTbl("SevenGoal", kGoals);
    player().SevenGoalDatas.Goals.clear();
    player().SevenGoalDatas.CheckTask();
    player().SevenGoalDatas.AddTaskProgress(SevenGoalType::MaxLevel, 1);
  }
};

TEST_F(SevenGoalViewTest, ATopUpGoalClosesTheScreenAndSaysWhyInTheLog) {
  BuildWorld();
  OpenSeven();
  ASSERT_TRUE(Tap(Row(SevenGoalType::Charge)->GoBtn->node()));
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(log_->HasContaining("no top-up screen"));
  EXPECT_FALSE(log_->HasContaining("ui_charge"));  // nothing asked for a screen that is not there
}

TEST_F(SevenGoalViewTest, LinesTheRecordLacksAreCreatedWhenTheScreenShowsThem) {
  // A record from before the withdrawal item and the day-1 Ad goal were in the tables.
  SevenGoalData& seven = player().SevenGoalDatas;
  seven.WithDraws.clear();
  seven.Goals.erase(seven.Goals.begin());
  ASSERT_EQ(seven.GetByDayType(SevenGoalType::Ad, 1), nullptr);
  BuildWorld();
  OpenSeven();
  ASSERT_NE(seven.GetWithDrawInfo(1), nullptr);
  EXPECT_EQ(seven.GetWithDrawInfo(1)->Status, 0);
  ASSERT_NE(seven.GetByDayType(SevenGoalType::Ad, 1), nullptr);
  EXPECT_EQ(Stored().SevenGoalDatas.WithDraws.size(), 1u);
  // The new goal counts its videos and pays.
  WatchFromTheAdRow();
  WatchFromTheAdRow();
  EXPECT_EQ(Status(1, SevenGoalType::Ad), 1);
  EXPECT_TRUE(Tab(1).RedPoint->activeSelf());
  const double gold = player().Gold;
  EXPECT_EQ(Collect(SevenGoalType::Ad), "500");
  EXPECT_DOUBLE_EQ(player().Gold, gold + 500);
  EXPECT_EQ(seven.CurrentProgress, 40);
  EXPECT_FALSE(Tab(1).RedPoint->activeSelf());
}

TEST_F(SevenGoalViewTest, AGoalReachedBeforeItsDayLightsItsTabButNotThePage) {
  BuildWorld();
  LevelUpTo(2);  // day 2's level goal, on day 1
  Step(SevenDayRedPoint::CheckSeconds + 0.1f);
  EXPECT_FALSE(h_->IsVisible(kRedPoint));
  OpenSeven();
  EXPECT_FALSE(Tab(1).RedPoint->activeSelf());
  EXPECT_TRUE(Tab(2).RedPoint->activeSelf());
  CloseSeven();
  NextDay();
  Step(SevenDayRedPoint::CheckSeconds + 0.1f);
  EXPECT_TRUE(h_->IsVisible(kRedPoint));
}

TEST_F(SevenGoalViewTest, AVideoCountsForTodaysAndEarlierAdGoalsOnly) {
  BuildWorld();
  OpenSeven();
  // Not watched to its end: nothing counts.
  ASSERT_TRUE(Tap(Row(SevenGoalType::Ad)->GoBtn->node()));
  FinishVideo(false);
  EXPECT_EQ(player().SevenGoalDatas.GetTaskProgress(SevenGoalType::Ad, 1), 0);
  EXPECT_EQ(Row(SevenGoalType::Ad)->content().currentProgress, 0);
  WatchFromTheAdRow();
  EXPECT_EQ(player().SevenGoalDatas.GetTaskProgress(SevenGoalType::Ad, 1), 1);
  EXPECT_EQ(player().SevenGoalDatas.GetTaskProgress(SevenGoalType::Ad, 2), 0);
  CloseSeven();
  NextDay();
  OpenSeven();
  EXPECT_EQ(view().ShownDay(), 2);
  WatchFromTheAdRow();
  EXPECT_EQ(player().SevenGoalDatas.GetTaskProgress(SevenGoalType::Ad, 1), 2);
  EXPECT_EQ(player().SevenGoalDatas.GetTaskProgress(SevenGoalType::Ad, 2), 1);
  // Both days' goals are reached: the red points of both tabs, the rows of the shown day.
  EXPECT_TRUE(Tab(1).RedPoint->activeSelf());
  EXPECT_TRUE(Tab(2).RedPoint->activeSelf());
  EXPECT_TRUE(Row(SevenGoalType::Ad)->CollectBtn->node().activeSelf());
  // The earlier day is collected from its own tab.
  ASSERT_TRUE(Tap(Tab(1).Btn->node()));
  EXPECT_EQ(view().ShownDay(), 1);
  EXPECT_EQ(RowTypes(), (std::vector<int>{SevenGoalType::Ad, SevenGoalType::Charge, SevenGoalType::MaxLevel}));
  EXPECT_EQ(Row(SevenGoalType::Ad)->content().desc, "看2个视频(2/2)");  // progress shown up to the aim
  EXPECT_EQ(Collect(SevenGoalType::Ad), "500");
  EXPECT_EQ(Status(1, SevenGoalType::Ad), 2);
  EXPECT_EQ(Status(2, SevenGoalType::Ad), 1);
  EXPECT_EQ(view().ShownDay(), 1);
  EXPECT_FALSE(Tab(1).RedPoint->activeSelf());
  EXPECT_TRUE(Tab(2).RedPoint->activeSelf());
}

TEST_F(SevenGoalViewTest, AReachedGoalIsPaidOnceWhicheverWayThePopupGoes) {
  BuildWorld();
  LevelUpTo(3);
  OpenSeven();
  ASSERT_TRUE(Row(SevenGoalType::MaxLevel)->CollectBtn->node().activeSelf());
  ASSERT_TRUE(Tap(Row(SevenGoalType::MaxLevel)->CollectBtn->node()));
  ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_reward"));
  const double money = player().Money;
  // Another popup takes the reward popup's place: the reward is paid as it goes, and only then.
  DoubleProfitView::Show();
  Step(0.1f);
  EXPECT_DOUBLE_EQ(player().Money, money + 100);
  EXPECT_EQ(Status(1, SevenGoalType::MaxLevel), 2);
  EXPECT_EQ(player().SevenGoalDatas.CurrentProgress, 10);
  manager->CloseTopUI();
  Step(0.1f);
  EXPECT_TRUE(Row(SevenGoalType::MaxLevel)->CollectedObj->activeSelf());
  EXPECT_FALSE(Row(SevenGoalType::MaxLevel)->CollectBtn->node().activeSelf());
  EXPECT_DOUBLE_EQ(player().Money, money + 100);
}

TEST_F(SevenGoalViewTest, InAuditEveryDayOpensAndNoCashIsShown) {
  SDKManager::Instance()->SetInAudit(true);
  BuildWorld();
  SevenGoalView::Show();
  Step(0.6f);
  EXPECT_FALSE(h_->IsVisible(kDraw));
  EXPECT_TRUE(h_->IsVisible("UI/AllUI/ui_sevengoal/Panel/AuditPanel"));
  tips.clear();
  ASSERT_TRUE(Tap(Tab(2).Btn->node()));
  EXPECT_EQ(view().ShownDay(), 2);
  EXPECT_TRUE(tips.empty());
  SevenGoalItem* ad = Row(SevenGoalType::Ad);
  EXPECT_FALSE(ad->ScoreTxt->node().activeSelf());
  EXPECT_EQ(ad->RewardIcon->sprite, "ui_icon_jb");
  EXPECT_EQ(ad->MoneyTxt->text, LocalizationManager::LookupFormat("xrhlr_2", 900));
}

TEST_F(SevenGoalViewTest, AfterTheEventTheScreenShowsItIsOverAndNothingElse) {
  BuildWorld();
  NextDay();
  OpenSeven();
  ASSERT_EQ(view().ShownDay(), 2);
  CloseSeven();
  // Seven days later, the screen opened directly (not through the page's button, which says so).
  eng::Clock::Advance(std::chrono::hours(24 * 6));
  SevenGoalView::Show();
  Step(0.6f);
  EXPECT_TRUE(player().SevenGoalDatas.IsEnd);
  EXPECT_TRUE(Stored().SevenGoalDatas.IsEnd);
  EXPECT_TRUE(view().Goals().empty());
  EXPECT_EQ(h_->TextOf(kCountDown), Text("seven_end"));
  Step(2.0f);  // the countdown of the earlier entry does not come back
  EXPECT_EQ(h_->TextOf(kCountDown), Text("seven_end"));
}

}  // namespace

namespace {

using testing_support::SevenGoalWorld;

// The level-3 goal of day 1 reached on the last day of the event, with the screen open on day 1.
class SevenGoalEndTest : public SevenGoalViewTest {
 protected:
  void LastDayWithAReachedGoal() {
    SevenGoalData& seven = player().SevenGoalDatas;
    seven.StartTime = eng::Clock::FormatDate(eng::Clock::NowLocalTicks() - 6 * eng::Clock::kTicksPerDay);
    BuildWorld();
    LevelUpTo(3);
    OpenSeven();
    ASSERT_EQ(view().ShownDay(), 7);
    // Day 1's tab is scrolled out of the strip on day 7.
    view().ShowTaskByDay(1);
    Step(0.05f);
    ASSERT_TRUE(Row(SevenGoalType::MaxLevel)->CollectBtn->node().activeSelf());
  }
  // The clock passes the event's end while the screen stays open.
  void PastTheEnd() { eng::Clock::Advance(std::chrono::seconds(player().SevenGoalDatas.CountDownTime() + 1)); }
};

TEST_F(SevenGoalEndTest, ACollectTappedAfterTheEndPaysNothing) {
  LastDayWithAReachedGoal();
  const double money = player().Money;
  PastTheEnd();
  Step(0.1f);
  EXPECT_EQ(h_->TextOf(kCountDown), Text("seven_end"));
  tips.clear();
  ASSERT_TRUE(Tap(Row(SevenGoalType::MaxLevel)->CollectBtn->node()));
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_reward"));
  EXPECT_EQ(tips, std::vector<std::string>{Text("seven_end")});
  EXPECT_DOUBLE_EQ(player().Money, money);
  EXPECT_EQ(player().SevenGoalDatas.CurrentProgress, 0);
}

TEST_F(SevenGoalEndTest, ARewardPopupConfirmedAfterTheEndPaysNothing) {
  LastDayWithAReachedGoal();
  const double money = player().Money;
  ASSERT_TRUE(Tap(Row(SevenGoalType::MaxLevel)->CollectBtn->node()));
  ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_reward"));
  WaitFeedAd();
  PastTheEnd();
  tips.clear();
  ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
  Step(0.1f);
  EXPECT_EQ(tips, std::vector<std::string>{Text("seven_end")});
  EXPECT_DOUBLE_EQ(player().Money, money);
  EXPECT_EQ(player().SevenGoalDatas.CurrentProgress, 0);
  EXPECT_EQ(Stored().SevenGoalDatas.CurrentProgress, 0);
}

TEST_F(SevenGoalViewTest, BeforeItsStartDateTheScreenSaysTheEventHasNotStarted) {
  for (int daysAhead : {1, 3}) {
    SCOPED_TRACE(daysAhead);
    // The clock was set back before the day the event started.
    player().SevenGoalDatas.StartTime =
        eng::Clock::FormatDate(eng::Clock::NowLocalTicks() + daysAhead * eng::Clock::kTicksPerDay);
    if (!manager) BuildWorld();
    OpenSeven();
    EXPECT_EQ(h_->TextOf(kCountDown), Text("seven_notStarted"));
    EXPECT_TRUE(view().Goals().empty());
    EXPECT_FALSE(player().SevenGoalDatas.IsEnd);
    CloseSeven();
  }
}

}  // namespace
