#include "foundation/TimeUtils.h"

#include "engine/io/Clock.h"
#include "common/Log.h"
#include "foundation/Format.h"
#include "foundation/LocalizationManager.h"

std::string TimeUtils::GetCountDownTimeNoHour(int second) {
  // A countdown that has run past its end (a late frame) shows zero, not "00:-3".
  if (second < 0) second = 0;
  int minutes = 0;
  int rest = second;
  if (second > 60) {
    minutes = second / 60;
    rest = second % 60;
  }
  if (minutes > 60) minutes %= 60;
  return Format::Composite("{0:00}:{1:00}", minutes, rest);
}

std::string TimeUtils::GetDayCountDownTime(int second) {
  if (second < 0) second = 0;  // as above: a count that ran past its end shows zero
  int hours = second / 3600;
  int days = 0;
  if (second >= 90000) {
    days = second / 86400;
    hours %= 24;
  }
  if (!LocalizationManager::Running()) {
    eng::Log::Error("LocalizationManager is not created, key : qrmb_5");
    return "qrmb_5";
  }
  return LocalizationManager::Instance()->GetStringFormat("qrmb_5", days, hours);
}

bool TimeUtils::IsDailyFirst(int64_t time) { return time < eng::Clock::TodayMidnightTicks(); }
