/*
 * Checks the sign-in record with the clock set by hand: when a day may sign, when the count goes
 * back to 0, and what a sign-in credits. Most tests drive the record directly through Sign and
 * CheckNewMonth, which work from SignCount and LastSignTime. The last one goes through the static
 * SignIn, which picks the row, pays the player and moves the tasks and the seven-day goal.
 * SignCount doubles as the zero-based index of the next row, so a count of 1 pays day 2.
 */
#include "features/SignData.h"

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "features/SevenGoalType.h"
#include "foundation/tables/SignTbl.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

class SignDataTest : public RecordTest {};

TEST_F(SignDataTest, OneSignInPerCalendarDay) {
  SignData s;
  s.Init();
  EXPECT_FALSE(s.TodaySigned());
  SetNow(2026, 3, 31, 23, 59, 0);
  s.Sign();
  EXPECT_EQ(s.SignCount, 1);
  EXPECT_EQ(s.LastSignTime, Now());
  EXPECT_TRUE(s.TodaySigned());

  s.Sign();  // refused
  EXPECT_TRUE(log.ExpectError("重复签到"));
  EXPECT_EQ(s.SignCount, 1);

  SetNow(2026, 4, 1, 0, 0, 0);  // calendar dates, not 24 hours
  EXPECT_FALSE(s.TodaySigned());
  s.Sign();
  EXPECT_EQ(s.SignCount, 2);

  // The same date of another month or year is another day.
  SignData old;
  // The clock stands at 1 April here, so comparing the day number alone would wrongly call 1 March
  // signed today.
  old.LastSignTime = LocalTicks(2026, 3, 1, 10, 0, 0);
  EXPECT_FALSE(old.TodaySigned());
}

TEST_F(SignDataTest, TheCountRestartsOnTheFirstOfAMonthOrOnceAFullCalendarIsInALaterMonth) {
  // A calendar of three rows.
  Load("Sign", R"([{"day":1,"rewardType":1,"rewardCount":10,"rewardIcon":"","ad":1},
                   {"day":2,"rewardType":1,"rewardCount":20,"rewardIcon":"","ad":1},
                   {"day":3,"rewardType":1,"rewardCount":30,"rewardIcon":"","ad":1}])");
  struct Case {
    const char* what;
    int32_t count;
    eng::CivilTime lastSign, now;
    int32_t expected;
  };
  // Two rules restart the count. The 1st clears even a part-filled calendar: 2 becomes 0 on 1
  // February. On other days the count must have reached the 3 rows and the month must be later
  // than the last sign-in's: 3 becomes 0 on 9 February, while 2 stays 2 on 2 February. The year
  // takes part, so January 2027 is later than December 2026.
  const Case cases[] = {
      {"the 1st", 2, {2026, 1, 20, 9, 0, 0}, {2026, 2, 1, 0, 1, 0}, 0},
      {"another day: the month goes on", 2, {2026, 1, 20, 9, 0, 0}, {2026, 2, 2, 0, 1, 0}, 2},
      {"full, the same month", 3, {2026, 1, 20, 9, 0, 0}, {2026, 1, 31, 0, 1, 0}, 3},
      {"full, a later day of the next month", 3, {2026, 1, 20, 9, 0, 0}, {2026, 2, 9, 0, 1, 0}, 0},
      {"full, the next year", 3, {2026, 12, 20, 9, 0, 0}, {2027, 1, 5, 0, 1, 0}, 0},
      {"full, a clock put back a month", 3, {2026, 3, 20, 9, 0, 0}, {2026, 2, 25, 0, 1, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SignData s;
    s.SignCount = c.count;
    s.LastSignTime = eng::Clock::FromCivil(c.lastSign);
    eng::Clock::SetNowLocal(c.now);
    s.CheckNewMonth();
    EXPECT_EQ(s.SignCount, c.expected);
  }
}

TEST_F(SignDataTest, OnlyADayAfterTheLastSignedDaySigns) {
  SetNow(2026, 3, 10, 9, 0, 0);
  SignData s;
  s.Sign();
  // The 8th is not signed, yet it may not sign either, because the last sign-in on the 10th is
  // later. Sign refuses it too, and the count and the recorded time stay as they were.
  SetNow(2026, 3, 8, 12, 0, 0);  // a clock put back
  EXPECT_FALSE(s.TodaySigned());
  EXPECT_FALSE(s.CanSignToday());
  s.Sign();
  EXPECT_TRUE(log.ExpectError("重复签到"));
  EXPECT_EQ(s.SignCount, 1);
  EXPECT_EQ(s.LastSignTime, LocalTicks(2026, 3, 10, 9, 0, 0));
  SetNow(2026, 3, 11, 0, 0, 0);
  EXPECT_TRUE(s.CanSignToday());
}

// Today's sign-in, paid from the player's calendar: what it pays, and what it refuses.
TEST_F(SignDataTest, SignInPaysTheRowOfTheCountAndCountsTheSignIn) {
  Load("Sign", R"([{"day":1,"rewardType":1,"rewardCount":10,"rewardIcon":"","ad":1},
                   {"day":2,"rewardType":2,"rewardCount":20,"rewardIcon":"","ad":1},
                   {"day":3,"rewardType":5,"rewardCount":30,"rewardIcon":"","ad":1}])");
  Load("Task", R"([{"taskId":"S","taskType":6,"tabType":1,"needCount":9,"sort":1},
                   {"taskId":"T","taskType":7,"tabType":2,"needCount":9,"sort":1}])");
  struct Case {
    const char* what;
    int32_t count;
    bool signedToday;
    int32_t paidDay;  // 0: nothing signed
    double money, gold;
    const char* error;
  };
  const Case cases[] = {
      {"a money row is credited as it is", 0, false, 1, 110, 50, nullptr},
      {"a gold row pays gold", 1, false, 2, 100, 70, nullptr},
      {"an unknown reward type signs and pays nothing", 2, false, 3, 100, 50, "Error rewardType: 5"},
      {"signed today: refused", 1, true, 0, 100, 50, "重复签到"},
      {"the calendar is full", 3, false, 0, 100, 50, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetNow(2026, 3, 10, 12, 0, 0);
    PlayerData player;
    player.Money = 100;
    player.Gold = 50;
    player.SignData.SignCount = c.count;
    player.SignData.LastSignTime = LocalTicks(2026, 3, c.signedToday ? 10 : 9, 8, 0, 0);
    player.SevenGoalDatas.Goals.push_back({1, SevenGoalType::Sign, 0, 3, 0, 0});

    // SignIn returns the row it signed, or null when it refuses or the calendar is full. An
    // unknown reward type still returns its row: from count 2, day 3 is signed and counted for the
    // tasks, and only the credit is left out.
    const SignConfig* paid = SignData::SignIn(player);
    if (c.error) {
      EXPECT_TRUE(log.ExpectError(c.error));
    }
    EXPECT_EQ(paid ? paid->day : 0, c.paidDay);
    EXPECT_DOUBLE_EQ(player.Money, c.money);
    EXPECT_DOUBLE_EQ(player.Gold, c.gold);
    const int32_t signedNow = c.paidDay ? 1 : 0;
    EXPECT_EQ(player.SignData.SignCount, c.count + signedNow);
    EXPECT_EQ(player.TaskData.GetTask("S")->Count, signedNow);
    EXPECT_EQ(player.TaskData.GetTask("T")->Count, signedNow);
    EXPECT_EQ(player.SevenGoalDatas.Goals[0].CurrentProgress, signedNow);
    if (c.paidDay) {
      EXPECT_EQ(player.SignData.LastSignTime, Now());
    }
  }
}

}  // namespace
