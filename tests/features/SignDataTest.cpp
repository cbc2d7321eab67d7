/*
 * Tests the monthly sign-in record on its own, with the date and time set by each test. A sign-in
 * is allowed once per calendar date, and the count goes back to zero only when the month check
 * runs on the 1st.
 */
#include "features/SignData.h"

#include <gtest/gtest.h>

#include "tests/features/RecordFixture.h"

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

TEST_F(SignDataTest, CountReturnsToZeroOnlyOnTheFirstOfAMonth) {
  struct Case {
    int day;
    int32_t expected;
  };
  // The cases differ only in the day: a count of 6 becomes 0 on the 1st and stays 6 on the 2nd and
  // the 31st.
  for (const Case c : {Case{1, 0}, Case{2, 6}, Case{31, 6}}) {
    SCOPED_TRACE(c.day);
    SetNow(2026, 1, c.day, 0, 1, 0);
    SignData s;
    s.SignCount = 6;
    s.CheckNewMonth();
    EXPECT_EQ(s.SignCount, c.expected);
  }
}

}  // namespace
