#pragma once
// Countdown texts and the day boundary check shared by the daily features.
#include <cstdint>
#include <string>

class TimeUtils {
 public:
  // "mm:ss". Minutes only start counting above 60 seconds and wrap above 60 minutes, so 60 shows as
  // "00:60", 61 as "01:01", 3600 as "60:00" and 3661 as "01:01". A negative count shows as "00:00".
  static std::string GetCountDownTimeNoHour(int second);
  // The localised "qrmb_5" text with days and hours: up to 25 hours everything is hours (86400 s is
  // 0 days 24 hours), from 90000 s on whole days and the hours left (1 day 1 hour). Negative is 0.
  static std::string GetDayCountDownTime(int second);
  // True when the local ticks lie before today's local midnight (a first event of the day).
  static bool IsDailyFirst(int64_t time);
};
