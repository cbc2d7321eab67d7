/*
 * Checks how second counts become countdown texts and how a stored tick value is judged against
 * the current local day. The day countdown takes its wording from LocalizationManager, so one case
 * creates that component and another requires that none is running. The daily check depends on
 * eng::Clock, which its case sets and advances itself.
 */
#include "foundation/TimeUtils.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/io/Clock.h"
#include "foundation/LocalizationManager.h"
#include "tests/support/LogCapture.h"

TEST(TimeUtils, CountDownWithoutHours) {
  const struct {
    int seconds;
    const char* expected;
  } cases[] = {
      {0, "00:00"},    {59, "00:59"},   {60, "00:60"},   {61, "01:01"}, {599, "09:59"},
      {3600, "60:00"}, {3660, "01:00"}, {3661, "01:01"}, {-5, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::GetCountDownTimeNoHour(c.seconds), c.expected) << c.seconds;
}

TEST(TimeUtils, DayCountDownThroughTheLocalisedText) {
  testing_support::LogCapture log;
  eng::Node root("root");
  auto* lang = root.AddComponent<LocalizationManager>();  // reads the shipped file
  EXPECT_GT(lang->Count(), 0u);
  lang->RefreshDic("qrmb_5 = {0}天{1}小时");
  const struct {
    int seconds;
    const char* expected;
  } cases[] = {
      {0, "0天0小时"},     {3599, "0天0小时"},   {86400, "0天24小时"}, {89999, "0天24小时"},
      {90000, "1天1小时"}, {200000, "2天7小时"}, {-3600, "0天0小时"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::GetDayCountDownTime(c.seconds), c.expected) << c.seconds;
}

TEST(TimeUtils, DailyFirstAroundMidnight) {
  eng::Clock::SetNowLocal({2026, 3, 10, 23, 59, 59});
  const int64_t midnight = eng::Clock::FromCivil({2026, 3, 10});
  const int64_t second = eng::Clock::kTicksPerSecond;
  EXPECT_TRUE(TimeUtils::IsDailyFirst(midnight - second));
  EXPECT_FALSE(TimeUtils::IsDailyFirst(midnight));
  const int64_t lastLogin = eng::Clock::FromCivil({2026, 3, 10, 23, 0, 0});
  EXPECT_FALSE(TimeUtils::IsDailyFirst(lastLogin));
  eng::Clock::Advance(std::chrono::seconds(2));  // 00:00:01 of the next day
  // The calendar date decides, not elapsed time: this login was just over an hour ago.
  EXPECT_TRUE(TimeUtils::IsDailyFirst(lastLogin));
  EXPECT_FALSE(TimeUtils::IsDailyFirst(eng::Clock::NowLocalTicks()));
}

TEST(TimeUtils, DayCountDownWithoutTextsShowsTheKey) {
  testing_support::LogCapture log;
  ASSERT_FALSE(LocalizationManager::Running());
  EXPECT_EQ(TimeUtils::GetDayCountDownTime(100), "qrmb_5");
  EXPECT_TRUE(log.ExpectError("LocalizationManager is not created, key : qrmb_5"));
}
