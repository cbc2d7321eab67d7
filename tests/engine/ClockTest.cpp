/*
 * Pins down the tick arithmetic that dates, text and midnights rest on. Civil dates become 64-bit
 * local ticks and come back, and text is formatted and parsed through the same ticks. The current
 * time is forced with SetNow, SetNowLocal and Advance, which change shared static state, so the
 * steps of the zone test build on each other.
 */
#include "engine/io/Clock.h"

#include <gtest/gtest.h>

using eng::CivilTime;
using eng::Clock;

TEST(Clock, CivilRoundTripAndKnownTicks) {
  // 1970-01-01 is the Unix epoch in local ticks; 0001-01-01 is tick 0.
  EXPECT_EQ(Clock::FromCivil({1970, 1, 1}), Clock::kUnixEpochTicks);
  EXPECT_EQ(Clock::FromCivil({1, 1, 1}), 0);
  for (const CivilTime c : {CivilTime{2024, 2, 29, 23, 59, 59}, CivilTime{2000, 12, 31, 0, 0, 0},
                            CivilTime{2026, 12, 22, 12, 30, 5, 1234567}}) {
    const CivilTime back = Clock::ToCivil(Clock::FromCivil(c));
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.day, c.day);
    EXPECT_EQ(back.hour, c.hour);
    EXPECT_EQ(back.minute, c.minute);
    EXPECT_EQ(back.second, c.second);
    EXPECT_EQ(back.subTicks, c.subTicks);
  }
}

TEST(Clock, FormatsAndParses) {
  const int64_t t = Clock::FromCivil({2026, 3, 7, 8, 5, 9});
  EXPECT_EQ(Clock::FormatDateTime(t), "2026-03-07 08:05:09");
  EXPECT_EQ(Clock::FormatDate(t), "2026-03-07");
  EXPECT_EQ(Clock::ParseDateTime("2026-03-07 08:05:09"), t);
  EXPECT_EQ(Clock::ParseDate("2026-03-07"), Clock::FromCivil({2026, 3, 7}));
  // Neither parser may roll a bad date over: month 13, 30 February, hour 24 and trailing text all
  // have to give an empty optional.
  for (const char* bad :
       {"", "2026-13-01", "2026-02-30", "2025-02-29", "2026-03-07 24:00:00", "2026-03-07x", "garbage"}) {
    EXPECT_FALSE(Clock::ParseDateTime(bad).has_value()) << bad;
    EXPECT_FALSE(Clock::ParseDate(bad).has_value()) << bad;
  }
}

TEST(Clock, LocalTicksFollowTheZone) {
  // Tests run in Asia/Shanghai (UTC+8): 1970-01-01 00:00 UTC is 08:00 local.
  Clock::SetNow(std::chrono::system_clock::from_time_t(0));
  EXPECT_EQ(Clock::NowLocalTicks(), Clock::kUnixEpochTicks + 8 * 3600 * Clock::kTicksPerSecond);
  EXPECT_EQ(Clock::UnixMillis(Clock::NowLocalTicks()), 0);
  Clock::SetNowLocal({2026, 12, 22, 23, 59, 0});
  EXPECT_EQ(Clock::FormatDateTime(Clock::NowLocalTicks()), "2026-12-22 23:59:00");
  // 61 seconds after 23:59:00 is 00:00:01 on the 23rd, so both midnights below move on by a day.
  Clock::Advance(std::chrono::seconds(61));
  EXPECT_EQ(Clock::FormatDateTime(Clock::NowLocalTicks()), "2026-12-23 00:00:01");
  EXPECT_EQ(Clock::TodayMidnightTicks(), Clock::FromCivil({2026, 12, 23}));
  EXPECT_EQ(Clock::NextMidnightTicks(Clock::NowLocalTicks()), Clock::FromCivil({2026, 12, 24}));
  EXPECT_EQ(Clock::FromLocalTicks(Clock::NowLocalTicks()), Clock::Now());
}

// Instants read from a damaged save can be anywhere in the tick range: their midnights never overflow.
TEST(ClockTest, MidnightsAcrossTheWholeTickRange) {
  // Midnights round down, not toward zero as C++ division does: tick -1 belongs to the day that
  // starts at -kDay. A tick exactly on a midnight is its own midnight, and the next one is a full
  // day later.
  constexpr int64_t kDay = Clock::kTicksPerDay;
  struct Case {
    int64_t ticks, midnight, next;
  } cases[] = {
      {0, 0, kDay},
      {kDay - 1, 0, kDay},
      {-1, -kDay, 0},
      {-kDay, -kDay, 0},
      {INT64_MIN, INT64_MIN, INT64_MIN - (INT64_MIN % kDay)},  // that day begins before the range
      {INT64_MAX, INT64_MAX - INT64_MAX % kDay, INT64_MAX},    // the next one after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(Clock::MidnightTicks(c.ticks), c.midnight);
    EXPECT_EQ(Clock::NextMidnightTicks(c.ticks), c.next);
  }
}
