// A new player's first week with the seven-day event, on the main scene with the shipped tables, the
// save store in a file and the real NetWork against the in-process farm-services over loopback. Every
// step is a tap: the seven-day button of the main page, the day tabs, the goal rows' buttons, the
// reward popup, the level button and the draw button. Each day the player levels up, opens the next
// farm and watches the day's videos from its goal row, then collects; on day 7 the event-wide
// progress is full and the seven-day withdrawal is claimed, paid once by the stand-in server; on the
// eighth day the event is over.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/io/Native.h"
#include "features/SevenDraw.h"
#include "foundation/TableManager.h"
#include "foundation/tables/SevenGoalWithDrawItemTbl.h"
#include "services/NetWork.h"
#include "services/WeChatUtil.h"
#include "standins/Fault.h"
#include "standins/Store.h"
#include "tests/support/SevenGoalWorld.h"
#include "tests/support/StandInGame.h"

namespace {

constexpr const char* kPlayer = "first-week-farmer";

class SevenDayWeek : public testing_support::StandInSession<testing_support::SevenGoalWorld> {
 protected:
  int64_t Paid() { return game_.Paid(kPlayer); }
  void Settle() override { ASSERT_TRUE(Idle()); }
  // The draw button: the platform's token when it is asked for, then the server's answer.
  void Draw() {
    tips.clear();
    const size_t asked = native_->CountOf("getGuardianToken");
    ASSERT_TRUE(h_->Click(kDraw));
    Step(0.05f);
    if (native_->CountOf("getGuardianToken") == asked) return;  // refused on the screen
    eng::Native::Current().Post("GetDrawTokenBack", "tok");
    ASSERT_TRUE(Until([] { return !WeChatUtil::Instance()->Pending(); }));
    ASSERT_TRUE(Idle());
  }
};

TEST_F(SevenDayWeek, ANewPlayersFirstWeekEndsInOneSevenDayWithdrawal) {
  BuildWorld();
  bool connected = false;
  net_->Connect(kPlayer, [&](bool ok) { connected = ok; });
  ASSERT_TRUE(Until([&] { return connected; }));

  const int32_t target = TableManager::GetTable<SevenGoalWithDrawItemTbl>()->list.front().maxProgress;
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    if (day > 1) NextDay();
    const int32_t progressBefore = player().SevenGoalDatas.CurrentProgress;

    if (day == 1) {
      // Nothing to collect yet: no red point on the page.
      Step(0.6f);
      EXPECT_FALSE(h_->IsVisible(kRedPoint));
      OpenSeven();
      EXPECT_EQ(view().ShownDay(), 1);
      EXPECT_TRUE(Tab(1).selected());
      EXPECT_EQ(RowTypes().size(), 4u);
      // A day still to come only says so.
      tips.clear();
      EXPECT_TRUE(Tap(Tab(2).Btn->node()));
      EXPECT_EQ(tips, std::vector<std::string>{Text("qrmb_3")});
      EXPECT_EQ(view().ShownDay(), 1);
      EXPECT_TRUE(Tab(1).selected());
      // The withdrawal is far off.
      tips.clear();
      ASSERT_TRUE(h_->Click(kDraw));
      EXPECT_EQ(tips, std::vector<std::string>{Text("qrmb_8")});
      // The sign-in goal leads to the sign-in; the level goal back to the main page, where levels rise.
      ASSERT_TRUE(Tap(Row(SevenGoalType::Sign)->GoBtn->node()));
      EXPECT_NE(Shown(), "ui_sevengoal");
      EXPECT_TRUE(Shown() == "ui_sign" || log_->Has("screen is not registered in the stacked layer: ui_sign"));
      manager->ReturnHome();
      OpenSeven();
      ASSERT_TRUE(Tap(Row(SevenGoalType::MaxLevel)->GoBtn->node()));
      EXPECT_EQ(Shown(), "");
      EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
    }

    // On the main page: the day's level and the day's farm.
    LevelUpTo(Goal(day, SevenGoalType::MaxLevel).maxProgress);
    FarmOpens(Goal(day, SevenGoalType::FarmLock).index);
    // Level goals of later days count the levels already reached.
    for (int later = day + 1; later <= 7; ++later)
      EXPECT_EQ(player().SevenGoalDatas.GetTaskProgress(SevenGoalType::MaxLevel, later), player().PlayerLevel);
    Step(0.6f);
    EXPECT_TRUE(h_->IsVisible(kRedPoint));

    OpenSeven();
    EXPECT_EQ(view().ShownDay(), day);
    EXPECT_TRUE(Tab(day).selected());
    EXPECT_TRUE(Tab(day).RedPoint->activeSelf());
    // From day 5 the strip shows its end, in the same place on every entry.
    const float strip = day >= 5 ? SevenGoalView::LateDaysOffset : 0.0f;
    EXPECT_FLOAT_EQ(view().DayScroll->contentOffset().x, strip);
    if (day >= 5) {
      CloseSeven();
      OpenSeven();
      EXPECT_FLOAT_EQ(view().DayScroll->contentOffset().x, strip);
    }
    // Reached goals come first, collected ones last.
    EXPECT_EQ(RowTypes(), (std::vector<int>{SevenGoalType::MaxLevel, SevenGoalType::FarmLock, SevenGoalType::Ad,
                                            SevenGoalType::Sign}));

    // The day's videos, from its Ad row; only videos of this day count for it.
    const int videos = Goal(day, SevenGoalType::Ad).maxProgress;
    EXPECT_EQ(player().SevenGoalDatas.GetTaskProgress(SevenGoalType::Ad, day), 0);
    for (int v = 1; v <= videos; ++v) {
      WatchFromTheAdRow();
      EXPECT_EQ(Row(SevenGoalType::Ad)->content().currentProgress, v);
    }
    EXPECT_TRUE(Row(SevenGoalType::Ad)->CollectBtn->node().activeSelf());
    EXPECT_FALSE(Row(SevenGoalType::Ad)->GoBtn->node().activeSelf());

    // Collected through the reward popup: the money, the score, the row's mark.
    for (int type : {SevenGoalType::Ad, SevenGoalType::MaxLevel, SevenGoalType::FarmLock}) {
      SCOPED_TRACE("goal type " + std::to_string(type));
      const SevenGoalConfig& goal = Goal(day, type);
      const double money = player().Money;
      const int32_t progress = player().SevenGoalDatas.CurrentProgress;
      EXPECT_EQ(Collect(type), std::to_string(goal.count));
      EXPECT_DOUBLE_EQ(player().Money, money + goal.count);
      EXPECT_EQ(player().SevenGoalDatas.CurrentProgress, progress + goal.score);
      EXPECT_EQ(Status(day, type), 2);
      EXPECT_TRUE(Row(type)->CollectedObj->activeSelf());
      EXPECT_FALSE(Row(type)->CollectBtn->node().activeSelf());
    }
    EXPECT_EQ(Stored().SevenGoalDatas.CurrentProgress, progressBefore + 15);
    EXPECT_EQ(RowTypes(), (std::vector<int>{SevenGoalType::Sign, SevenGoalType::Ad, SevenGoalType::MaxLevel,
                                            SevenGoalType::FarmLock}));
    EXPECT_FALSE(Tab(day).RedPoint->activeSelf());
    // The panel keeps the progress it was entered with.
    EXPECT_EQ(h_->TextOf(kDrawText), LocalizationManager::LookupFormat("qrmb_1", progressBefore, target));
    CloseSeven();
    Step(0.6f);
    EXPECT_FALSE(h_->IsVisible(kRedPoint));
  }

  // Day 7: the progress is full once the screen is entered again.
  ASSERT_GE(player().SevenGoalDatas.CurrentProgress, target);
  OpenSeven();
  EXPECT_EQ(h_->TextOf(kDrawText),
            LocalizationManager::LookupFormat("qrmb_1", player().SevenGoalDatas.CurrentProgress, target));
  // Not bound yet: the draw button starts the WeChat binding and claims nothing.
  Draw();
  EXPECT_EQ(native_->CountOf("wLogin"), 1u);
  EXPECT_EQ(native_->CountOf("getGuardianToken"), 0u);
  eng::Native::Current().Post("WLoginCallBack", "open-7:user-7");
  ASSERT_TRUE(Until([this] { return player().BindWeChat; }));
  ASSERT_TRUE(Idle());

  // The server refuses once: a failure, and the claim stays open.
  game_.services().SetFault("withdraw_token", standins::Fault{standins::Fault::Kind::Refuse, 0, 1});
  Draw();
  EXPECT_EQ(tips, std::vector<std::string>{Text("withdraw_fail")});
  EXPECT_EQ(player().SevenGoalDatas.GetWithDrawInfo(1)->Status, 0);
  EXPECT_EQ(Paid(), 0);

  // Paid, under the seven-day number, and marked taken.
  Draw();
  EXPECT_EQ(tips, std::vector<std::string>{Text("withdraw_success")});
  EXPECT_EQ(Paid(), 1);
  EXPECT_EQ(WeChatUtil::Instance()->drawID(), SevenDraw::WithDrawNumber(1));
  EXPECT_EQ(player().SevenGoalDatas.GetWithDrawInfo(1)->Status, 2);
  EXPECT_EQ(Stored().SevenGoalDatas.GetWithDrawInfo(1)->Status, 2);
  EXPECT_EQ(native_->CallsOf("getGuardianToken").size(), 2u);

  // A second claim is answered on the screen; the server is not asked again.
  Draw();
  EXPECT_EQ(tips, std::vector<std::string>{Text("withdraw_haveDone")});
  EXPECT_EQ(native_->CountOf("getGuardianToken"), 2u);
  EXPECT_EQ(Paid(), 1);
  CloseSeven();

  // The eighth day: the event is over for good.
  NextDay();
  tips.clear();
  ASSERT_TRUE(h_->Click(kSevenButton));
  Step(0.1f);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(tips, std::vector<std::string>{Text("seven_end")});
  EXPECT_TRUE(Stored().SevenGoalDatas.IsEnd);
  const SevenGoalData before = player().SevenGoalDatas;
  LevelUpTo(player().PlayerLevel + 1);
  EXPECT_EQ(player().SevenGoalDatas.GetTaskProgress(SevenGoalType::MaxLevel, 7),
            before.GetTaskProgress(SevenGoalType::MaxLevel, 7));
  Step(0.6f);
  EXPECT_FALSE(h_->IsVisible(kRedPoint));
  EXPECT_TRUE(log_->ExpectErrorContaining("id:"));  // the client's trace of each message
}

}  // namespace
