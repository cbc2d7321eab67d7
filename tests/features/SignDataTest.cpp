#include "features/SignData.h"

#include <gtest/gtest.h>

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

}  // namespace
