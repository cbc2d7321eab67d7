#include "engine/io/ThrottledLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Clock.h"
#include "tests/support/LogCapture.h"

namespace {

// One failure after moving the clock by `seconds`, and the line it should log ("" = only counted).
struct Step {
  int seconds;
  const char* logged;
};

TEST(ThrottledLog, FirstFailureThenOneLineAMinuteSayingHowManyWereLeftOut) {
  const Step steps[] = {
      {0, "disk full"},
      {30, ""},
      {29, ""},                                                 // 59 s after the line
      {1, "disk full (2 more like it since the last report)"},  // a minute after it
      {59, ""},
      {-120, "disk full (1 more like it since the last report)"},  // a clock set back does not silence it
      {1, ""},
  };
  eng::Clock::SetNowLocal({2026, 1, 1, 8, 0, 0});
  testing_support::LogCapture log;
  eng::ThrottledLog throttle;
  size_t lines = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.seconds) + " s later");
    eng::Clock::Advance(std::chrono::seconds(step.seconds));
    throttle.Failure("disk full");
    if (*step.logged) {
      ASSERT_EQ(log.Errors().size(), ++lines);
      EXPECT_EQ(log.Errors().back(), step.logged);
    } else {
      EXPECT_EQ(log.Errors().size(), lines);
    }
  }
  EXPECT_EQ(throttle.EndRun(), std::size(steps));
  EXPECT_EQ(throttle.EndRun(), 0u);
  throttle.Failure("disk full");  // a new run is reported at once, with nothing left over
  ASSERT_EQ(log.Errors().size(), lines + 1);
  EXPECT_EQ(log.Errors().back(), "disk full");
  log.ExpectErrorContaining("disk full");
}

}  // namespace
