// The sign-in calendar played as a player's days in the main scene: the main page's sign button, a
// video through the native test double, the reward popup, restarts on later days on the same store.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/io/Clock.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "features/SevenGoalType.h"
#include "features/SignDayItem.h"
#include "features/SignView.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "foundation/tables/SignTbl.h"
#include "main/CrazyView.h"
#include "tests/features/SignWorld.h"

namespace {

// Plays the whole chain: the sign button asks for a video, a finished video opens the reward
// popup, and the popup's closing runs ClickSignBack, which signs and pays. The checks compare
// Statuses() with Expected(signed count, whether today can be signed, rows), where rows is left
// out for the shipped 31. Row(i) is zero-based, so the row paid next is Row(SignCount).
class SignViewTest : public testing_support::SignWorld {};

TEST_F(SignViewTest, ANewPlayerSignsOnceAfterAVideoAndIsPaidWhenThePopupCloses) {
  Begin();
  const double money = player().Money;
  OpenCalendar();
  ASSERT_EQ(view->Days().size(), 31u);
  EXPECT_EQ(Statuses(), Expected(0, true));
  EXPECT_TRUE(SignButtonWorks());
  EXPECT_FALSE(view->Scroll->scrollingEnabled);  // still settling
  Step(SignView::ScrollBackSeconds);
  EXPECT_TRUE(view->Scroll->scrollingEnabled);

  ASSERT_TRUE(h_->Click(kSignBtn));
  ASSERT_EQ(native_->CountOf("playVideoAd"), 1u);
  EXPECT_EQ(native_->CallsOf("playVideoAd").back().args, (eng::Native::Args{"11"}));
  FinishVideo(true);
  // The popup shows the first row; nothing is paid or signed while it is open.
  ASSERT_TRUE(h_->IsVisible(kReward));
  EXPECT_EQ(h_->TextOf(Top("ui_reward") + "Num"), std::to_string(Row(0).rewardCount));
  EXPECT_EQ(h_->TextOf(Top("ui_reward") + "Des"), LocalizationManager::Lookup("message_des_money"));
  EXPECT_EQ(player().SignData.SignCount, 0);
  EXPECT_DOUBLE_EQ(player().Money, money);

  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
  Step(0.05f);
  EXPECT_DOUBLE_EQ(player().Money, money + Row(0).rewardCount);
  EXPECT_EQ(native_->CountOf("getRedPocket"), 0u) << "credited directly, not reported as a red packet";
  EXPECT_EQ(player().SignData.SignCount, 1);
  EXPECT_TRUE(player().SignData.TodaySigned());
  // The store is read back because a restart depends on it: the new count and the money must both
  // be there, or a day could be paid twice or signed unpaid.
  const PlayerData stored = Stored();
  EXPECT_EQ(stored.SignData.SignCount, 1);
  EXPECT_DOUBLE_EQ(stored.Money, player().Money);

  // The calendar follows at once: day 1 signed and greyed with its mark, no day to sign until tomorrow.
  EXPECT_EQ(Statuses(), Expected(1, false));
  const SignDayItem& first = *view->Days()[0];
  EXPECT_TRUE(first.CheckMark->activeSelf());
  EXPECT_TRUE(first.Bg->grey());
  EXPECT_TRUE(first.Icon->grey());
  EXPECT_FALSE(first.CheckMark->GetComponent<eng::Image>()->grey());
  const SignDayItem& second = *view->Days()[1];
  EXPECT_FALSE(second.CheckMark->activeSelf());
  EXPECT_FALSE(second.Bg->grey());
  EXPECT_EQ(second.Bg->sprite, second.BgSprite);
  EXPECT_FALSE(SignButtonWorks());
  const size_t videos = native_->CountOf("playVideoAd");
  EXPECT_FALSE(h_->Click(kSignBtn));
  // Waiting out the ad cool-down rules it out as the reason for the dead button: the click is
  // still refused because today is signed.
  WaitAdCoolDown();
  EXPECT_FALSE(h_->Click(kSignBtn));
  EXPECT_EQ(native_->CountOf("playVideoAd"), videos);

  // Closed and opened again: the same cells, the same state.
  ASSERT_TRUE(h_->Click(kCloseBtn));
  Step(0.05f);
  EXPECT_FALSE(h_->IsVisible(kScreen));
  OpenCalendar();
  EXPECT_EQ(view->Days().size(), 31u);
  EXPECT_EQ(Statuses(), Expected(1, false));
}

TEST_F(SignViewTest, TodaysCellIsHighlightedAndTheLaterOnesArePlain) {
  // With three rows signed, index 3 is today's cell and shows "4". Index 2 stands for the signed
  // cells, 4 and 30 for the later ones. A signed cell keeps the plain background and is told apart
  // by its grey.
  player().SignData.SignCount = 3;
  Begin();
  OpenCalendar();
  const std::vector<SignDayItem*>& days = view->Days();
  EXPECT_EQ(days[3]->Bg->sprite, days[3]->TodayBgSprite);
  for (int i : {2, 4, 30}) EXPECT_EQ(days[static_cast<size_t>(i)]->Bg->sprite, days[0]->BgSprite) << i;
  EXPECT_EQ(days[3]->DayTxt->text, "4");
  EXPECT_EQ(days[30]->DayTxt->text, "31");
  EXPECT_TRUE(days[2]->Bg->grey());
  EXPECT_FALSE(days[3]->Bg->grey());
  EXPECT_FALSE(days[4]->Icon->grey());
}

TEST_F(SignViewTest, AWeekOfSignInsCountsForTheTasksAndTheSevenDayGoal) {
  Begin();
  double money = player().Money;
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day + 1);
    // Each later day is a new start on the same store. The dates run from 22 to 28 December, so no
    // 1st falls within the week to reset the count.
    if (day > 0) StartOn({2026, 12, 22 + day, 8 + day, 30, 0});
    EXPECT_EQ(Count("daily_sign"), 0) << "the daily task starts each day at 0";
    OpenCalendar();
    EXPECT_EQ(Statuses(), Expected(day, true));
    SignWith(day % 2 ? "CloseBtn" : "SureButton");  // either button of the popup pays
    money += Row(day).rewardCount;
    EXPECT_DOUBLE_EQ(player().Money, money);
    EXPECT_EQ(player().SignData.SignCount, day + 1);
    EXPECT_EQ(Count("daily_sign"), 1);
    // The achievement stops at 3 while the sign-ins go on, so the expected values are 1, 2, 3, 3,
    // 3, 3, 3.
    EXPECT_EQ(Count("ach_sign_1"), std::min(day + 1, 3));
    // One sign-in moves the goals of all seven days, those of days still to come as well. After
    // the first sign-in the seventh day's goal already stands at 1, and the seventh sign-in
    // reaches it.
    for (int goalDay = 1; goalDay <= 7; ++goalDay)
      EXPECT_EQ(player().SevenGoalDatas.GetTaskProgress(SevenGoalType::Sign, goalDay), day + 1) << goalDay;
    EXPECT_EQ(Statuses(), Expected(day + 1, false));
  }
  const PlayerData stored = Stored();
  EXPECT_EQ(stored.SignData.SignCount, 7);
  EXPECT_DOUBLE_EQ(stored.Money, money);
  const SevenGoalItemData* seventh = stored.SevenGoalDatas.GetByDayType(SevenGoalType::Sign, 7);
  ASSERT_NE(seventh, nullptr);
  EXPECT_EQ(seventh->Status, 1) << "the seventh day's goal is reached";
}

TEST_F(SignViewTest, AMonthChangeSkipsNoDay) {
  struct Case {
    const char* what;
    eng::CivilTime lastSign;
    eng::CivilTime next;
    bool restart;     // a new start of the game, or the same session going on
    int countBefore;  // SignCount before the last sign-in
    int countAfter;   // SignCount at `next`
  };
  // In the first four cases the last sign-in brings the count from 9 to 10. On 1 January it drops
  // to 0 and the first row is next; on 2 January 10 stays and Row(10), the eleventh, is next. The
  // last case goes from 27 to 28 and back to 0 on 1 March, although three rows were never signed.
  const Case cases[] = {
      {"the 31st at 23:59, a start on the 1st at 00:01", {2026, 12, 31, 23, 59, 0}, {2027, 1, 1, 0, 1, 0}, true, 9, 0},
      {"not started on the 1st: the month goes on", {2026, 12, 31, 20, 0, 0}, {2027, 1, 2, 9, 0, 0}, true, 9, 10},
      {"still playing past midnight into the 1st", {2026, 12, 31, 23, 59, 0}, {2027, 1, 1, 0, 0, 0}, false, 9, 0},
      {"still playing past midnight into the 2nd", {2027, 1, 1, 23, 59, 0}, {2027, 1, 2, 0, 0, 0}, false, 9, 10},
      {"a short month: the 28th, then the 1st", {2027, 2, 28, 21, 0, 0}, {2027, 3, 1, 7, 0, 0}, true, 27, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Begin(c.lastSign);
    // Set after Begin, because a start on the 1st may clear an earlier value: the fourth case
    // begins on 1 January and still needs its 9.
    player().SignData.SignCount = c.countBefore;
    OpenCalendar();
    SignWith("SureButton");
    ASSERT_EQ(player().SignData.SignCount, c.countBefore + 1);
    if (c.restart) {
      StartOn(c.next);
      OpenCalendar();
    } else {
      // This session has just shown a video, so the cool-down must pass before the next one. It is
      // waited out before the clock is set, so the time it takes cannot shift c.next.
      WaitAdCoolDown();
      eng::Clock::SetNowLocal(c.next);
      ASSERT_TRUE(h_->Click(kCloseBtn));  // the player looks again
      Step(0.05f);
      OpenCalendar();
    }
    EXPECT_EQ(player().SignData.SignCount, c.countAfter);
    EXPECT_EQ(Statuses(), Expected(c.countAfter, true));
    EXPECT_TRUE(SignButtonWorks());
    const double money = player().Money;
    SignWith("SureButton");
    EXPECT_EQ(player().SignData.SignCount, c.countAfter + 1);
    EXPECT_DOUBLE_EQ(player().Money, money + Row(c.countAfter).rewardCount) << "the next row pays";
  }
}

TEST_F(SignViewTest, PastTheCalendarsLastRowTheGreyedButtonSaysWhy) {
  // A calendar of five days, as a table update could ship it.
  constexpr const char* kShort = R"([
    {"day":1,"rewardType":1,"rewardCount":10,"rewardIcon":"ui_icon_hb_1","ad":1},
    {"day":2,"rewardType":1,"rewardCount":20,"rewardIcon":"ui_icon_hb_1","ad":1},
    {"day":3,"rewardType":1,"rewardCount":30,"rewardIcon":"ui_icon_hb_1","ad":1},
    {"day":4,"rewardType":1,"rewardCount":40,"rewardIcon":"ui_icon_hb_1","ad":1},
    {"day":5,"rewardType":1,"rewardCount":50,"rewardIcon":"ui_icon_hb_1","ad":1}
  ])";
  struct Case {
    const char* what;
    const char* table;  // nullptr: the shipped one
    int rows;
    int count;
  };
  // The last sign-in is yesterday's and in the same month, so nothing but the missing row stops
  // today's. In the last case the count of 12 is beyond the 5 rows: each cell shows as signed and
  // the count is left at 12, not cut to 5.
  const Case cases[] = {
      {"a 31st sign-in in a month (not started on the 1st)", nullptr, 31, 31},
      {"a table shorter than the month", kShort, 5, 5},
      {"a table that shrank below the count", kShort, 5, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.table) TableManager::RefreshTbl("Sign", c.table);
    player().SignData.SignCount = c.count;
    player().SignData.LastSignTime = eng::Clock::FromCivil({2026, 12, 21, 12, 0, 0});  // yesterday
    Begin();
    const double money = player().Money;
    OpenCalendar();
    EXPECT_EQ(Statuses(), Expected(c.count, true, c.rows)) << "every day signed, none to sign";
    // Greyed, and a tap says why instead of asking for a video for a row that does not exist.
    EXPECT_TRUE(h_->Find(kSignBtn)->GetComponent<eng::Image>()->grey());
    tips.clear();
    // The click is accepted here, unlike on a day already signed: a full calendar greys the
    // button's picture but still takes the tap, so that it can show the tip.
    EXPECT_TRUE(h_->Click(kSignBtn));
    Step(0.05f);
    EXPECT_EQ(tips, std::vector<std::string>{LocalizationManager::Lookup("sign_allSigned")});
    // Makes sure that the key has a real text. The check above uses the same lookup for its
    // expected value, so it could pass even if the tip showed the bare key.
    EXPECT_NE(LocalizationManager::Lookup("sign_allSigned"), "sign_allSigned");
    EXPECT_EQ(native_->CountOf("playVideoAd"), 0u);
    EXPECT_EQ(player().SignData.SignCount, c.count);
    EXPECT_DOUBLE_EQ(player().Money, money);
  }
}

TEST_F(SignViewTest, AFullCalendarRestartsOnTheFirstStartOfALaterMonthWhicheverDayThatIs) {
  struct Case {
    const char* what;
    eng::CivilTime next;  // the next start after the last row was signed on 2027-01-20
    int countAfter;
  };
  // Each case starts from a count of 31 reached on 20 January 2027. A full calendar restarts on
  // the first start in a later month, so 3 February gives 0, where a part-filled one would keep
  // its count. On 25 January the month is the same and 31 stays.
  const Case cases[] = {
      {"the 1st of the next month", {2027, 2, 1, 9, 0, 0}, 0},
      {"a later day of the next month", {2027, 2, 3, 9, 0, 0}, 0},
      {"months later", {2027, 5, 17, 9, 0, 0}, 0},
      {"a later day of the same month: still full", {2027, 1, 25, 9, 0, 0}, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Begin({2027, 1, 20, 10, 0, 0});
    player().SignData.SignCount = 30;  // carried over from December (not started on the 1st)
    OpenCalendar();
    SignWith("SureButton");
    ASSERT_EQ(player().SignData.SignCount, 31);
    StartOn(c.next);
    OpenCalendar();
    EXPECT_EQ(player().SignData.SignCount, c.countAfter);
    EXPECT_EQ(Statuses(), Expected(c.countAfter, true));
    if (c.countAfter == 31) {
      tips.clear();
      EXPECT_TRUE(h_->Click(kSignBtn));
      EXPECT_EQ(tips, std::vector<std::string>{LocalizationManager::Lookup("sign_allSigned")});
      continue;
    }
    EXPECT_TRUE(SignButtonWorks());
    const double money = player().Money;
    SignWith("SureButton");
    EXPECT_EQ(player().SignData.SignCount, 1);
    EXPECT_DOUBLE_EQ(player().Money, money + Row(0).rewardCount) << "the first row pays again";
  }
}

TEST_F(SignViewTest, ASessionsClockMovedBackAndForthSignsOncePerLaterDay) {
  // Sessions at these instants, in this order; whether the calendar offers a sign-in at each.
  struct Session {
    eng::CivilTime at;
    bool canSign;
  };
  // A sign-in needs a date later than the last signed one, not just a different one. Once the 22nd
  // and 23rd are signed, the 22nd, the 23rd and the 20th are refused, and the 24th signs as the
  // third. The last entry is refused because the 23rd lies before the 24th.
  const Session sessions[] = {
      {{2026, 12, 22, 10, 0, 0}, true},   // signed: 1
      {{2026, 12, 23, 10, 0, 0}, true},   // signed: 2
      {{2026, 12, 22, 12, 0, 0}, false},  // back to a signed day
      {{2026, 12, 23, 20, 0, 0}, false},  // the last signed day again
      {{2026, 12, 20, 9, 0, 0}, false},   // before every signed day
      {{2026, 12, 24, 8, 0, 0}, true},    // signed: 3
      {{2026, 12, 23, 23, 0, 0}, false},
  };
  Begin(sessions[0].at);
  int signedDays = 0;
  for (const Session& s : sessions) {
    SCOPED_TRACE(eng::Clock::FormatDateTime(eng::Clock::FromCivil(s.at)));
    if (&s != &sessions[0]) StartAt(s.at);
    OpenCalendar();
    EXPECT_EQ(Statuses(), Expected(signedDays, s.canSign));
    EXPECT_EQ(SignButtonWorks(), s.canSign);
    const double money = player().Money;
    if (s.canSign) {
      SignWith("SureButton");
      ++signedDays;
    } else {
      EXPECT_FALSE(h_->Click(kSignBtn));
      // Runs the popup's completion directly, past the dead button, to show that the record itself
      // refuses: the error is logged, and neither the count nor the money moves.
      view->ClickSignBack();  // a popup's late completion pays nothing either
      EXPECT_TRUE(log_->ExpectError("重复签到"));
    }
    EXPECT_EQ(player().SignData.SignCount, signedDays);
    EXPECT_EQ(Stored().SignData.SignCount, signedDays);
    if (!s.canSign) {
      EXPECT_DOUBLE_EQ(player().Money, money);
    }
  }
  // Three of the seven sessions can sign, and the count of videos runs on across the restarts, so
  // a refused tap has not asked for one.
  EXPECT_EQ(native_->CountOf("playVideoAd"), 3u);
}

TEST_F(SignViewTest, ATableGrownByAnUpdateGetsCellsForItsNewDays) {
  Begin();
  OpenCalendar();
  ASSERT_EQ(view->Days().size(), 31u);
  ASSERT_TRUE(h_->Click(kCloseBtn));
  Step(0.05f);
  std::string rows = "[";
  for (int d = 1; d <= 35; ++d)
    rows += (d > 1 ? "," : "") + std::string(R"({"day":)") + std::to_string(d) +
            R"(,"rewardType":1,"rewardCount":5,"rewardIcon":"ui_icon_hb_1","ad":1})";
  TableManager::RefreshTbl("Sign", rows + "]");
  // The first opening made 31 cells. This one must compare them with the table again and add four;
  // cells made once and for all would leave days 32 to 35 out.
  OpenCalendar();
  EXPECT_EQ(Statuses(), Expected(0, true, 35));
  EXPECT_EQ(view->Days()[34]->DayTxt->text, "35");
}

TEST_F(SignViewTest, TheRowsRewardTypeDecidesWhatIsPaid) {
  struct Case {
    const char* what;
    bool audit;
    const char* row;  // the first row of a table of our own; nullptr: the mode's shipped table
    double money;     // paid
    double gold;
    const char* des;  // the popup's text key, "" for none
    const char* error;
  };
  // The row's reward type decides, not the build: type 1 pays money in an audit build, and type 2
  // pays gold in a normal one. Type 3 logs an error and credits nothing but still uses up the day,
  // so the count and the achievement go to 1 in each case.
  const Case cases[] = {
      {"the shipped calendar pays money", false, nullptr, 1200, 0, "message_des_money", nullptr},
      {"the audit calendar pays gold", true, nullptr, 0, 12000, "message_des_gold", nullptr},
      {"a gold row of the normal calendar", false, R"({"day":1,"rewardType":2,"rewardCount":700})", 0, 700,
       "message_des_gold", nullptr},
      {"a money row of the audit calendar", true, R"({"day":1,"rewardType":1,"rewardCount":40})", 40, 0,
       "message_des_money", nullptr},
      {"a box row pays nothing but still signs", false, R"({"day":1,"rewardType":3,"rewardCount":1})", 0, 0, "",
       "Error rewardType: 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.audit) {
      // The mode is set before the tables are loaded, since the shipped calendars differ: the
      // first audit row pays 12000 gold, the normal one 1200 money.
      SDKManager::Instance()->SetInAudit(true);
      TableManager::Init();
      LocalizationManager::Instance()->SwitchAudit();
    }
    if (c.row) TableManager::RefreshTbl("Sign", std::string("[") + c.row + "]");
    Begin();
    const double money = player().Money, gold = player().Gold;
    OpenCalendar();
    ASSERT_TRUE(h_->Click(kSignBtn));
    FinishVideo(true);
    EXPECT_EQ(h_->TextOf(Top("ui_reward") + "Des"), *c.des ? LocalizationManager::Lookup(c.des) : "");
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
    Step(0.05f);
    EXPECT_DOUBLE_EQ(player().Money - money, c.money);
    EXPECT_DOUBLE_EQ(player().Gold - gold, c.gold);
    EXPECT_DOUBLE_EQ(Stored().Gold, player().Gold);
    EXPECT_EQ(player().SignData.SignCount, 1);
    EXPECT_EQ(Count("ach_sign_1"), 1);
    if (c.error) {
      EXPECT_TRUE(log_->ExpectError(c.error));
    }
  }
}

TEST_F(SignViewTest, TheCellIconIsTheRowsOwnInAuditBuildsOnly) {
  constexpr const char* kRows = R"([{"day":1,"rewardType":2,"rewardCount":5,"rewardIcon":"ui_icon_box","ad":1},
                                    {"day":2,"rewardType":2,"rewardCount":5,"rewardIcon":"ui_icon_energy","ad":1}])";
  for (const bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "normal");
    Fresh();
    SDKManager::Instance()->SetInAudit(audit);
    TableManager::RefreshTbl("Sign", kRows);
    Begin();
    OpenCalendar();
    const SignDayItem& day2 = *view->Days()[1];
    // Neither row names ui_icon_hb_1, so the normal build is seen to ignore the table's icon and
    // the audit build to use it.
    EXPECT_EQ(day2.Icon->sprite, audit ? "ui_icon_energy" : "ui_icon_hb_1");
    if (audit) {
      const auto native = eng::Image::NativeSizeOf("ui", "ui_icon_energy");
      ASSERT_TRUE(native.has_value());
      EXPECT_EQ(day2.Icon->node().size.x, native->x);
      EXPECT_EQ(day2.Icon->node().size.y, native->y);
    }
  }
}

TEST_F(SignViewTest, NothingIsSignedWithoutAFinishedVideoAndAClosedPopup) {
  Begin();
  const double money = player().Money;
  OpenCalendar();
  // The video fails: no popup, the day stays open.
  ASSERT_TRUE(h_->Click(kSignBtn));
  FinishVideo(false);
  EXPECT_FALSE(h_->IsVisible(kReward));
  EXPECT_EQ(player().SignData.SignCount, 0);
  EXPECT_TRUE(SignButtonWorks());

  // Watched, but the game ends while the popup is open: still unsigned at the next start.
  ASSERT_TRUE(h_->Click(kSignBtn));
  FinishVideo(true);
  ASSERT_TRUE(h_->IsVisible(kReward));
  // A new start with the popup still open drops the reward: a watched video leaves nothing in the
  // store, because only the popup's closing signs. The same day can therefore still be signed
  // afterwards.
  StartOn({2026, 12, 22, 10, 30, 0});
  EXPECT_EQ(player().SignData.SignCount, 0);
  EXPECT_DOUBLE_EQ(player().Money, money);
  OpenCalendar();
  EXPECT_EQ(Statuses(), Expected(0, true));
  SignWith("SureButton");
  EXPECT_EQ(player().SignData.SignCount, 1);
}

TEST_F(SignViewTest, APopupClosedTwiceForOneDayPaysOnce) {
  Begin();
  OpenCalendar();
  SignWith("SureButton");
  const double money = player().Money;
  // A second closing action for a day already signed (say, a stale popup) is refused by the record.
  view->ClickSignBack();
  EXPECT_TRUE(log_->ExpectError("重复签到"));
  EXPECT_DOUBLE_EQ(player().Money, money);
  EXPECT_EQ(player().SignData.SignCount, 1);
  EXPECT_EQ(Count("ach_sign_1"), 1);
}

TEST_F(SignViewTest, APopupThatTakesTheRewardPopupsPlaceStillSignsTheDay) {
  Begin();
  const double money = player().Money;
  OpenCalendar();
  ASSERT_TRUE(h_->Click(kSignBtn));
  FinishVideo(true);
  ASSERT_TRUE(h_->IsVisible(kReward));
  // The crazy-mode offer comes up on its timer over the reward popup.
  CrazyView::Show();
  // Being pushed out counts as closing: the reward popup runs its completion as it goes, with no
  // button tapped. Otherwise the player would have watched the video for nothing.
  Step(0.05f);
  EXPECT_FALSE(h_->IsVisible(kReward));
  EXPECT_EQ(player().SignData.SignCount, 1);
  EXPECT_DOUBLE_EQ(player().Money, money + Row(0).rewardCount);
  EXPECT_EQ(Statuses(), Expected(1, false));
}

}  // namespace
