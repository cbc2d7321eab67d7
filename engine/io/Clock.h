#pragma once
// The one source of "now" for the whole game, and the conversions between instants and local
// date-times. Local date-times are counted in ticks: 100 ns units since 0001-01-01 00:00:00 of the
// local calendar (no zone attached), which is how the player record stores instants.
// Tests fix or advance the time with SetNow/Advance and choose the zone with TZ.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct CivilTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t subTicks = 0;  // 100 ns units below the second
};

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 864'000'000'000;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks

  // Real or fixed time.
  static TimePoint Now();
  static void SetNow(TimePoint t);                       // fixes the clock (tests)
  static void SetNowLocal(const CivilTime& local);       // fixes the clock at a local date-time (tests)
  static void Advance(std::chrono::duration<double> d);  // moves a fixed clock forward
  static void UseRealTime();

  // Instants <-> local ticks (uses the process's time zone).
  static int64_t LocalTicks(TimePoint t);
  static int64_t NowLocalTicks() { return LocalTicks(Now()); }
  static TimePoint FromLocalTicks(int64_t localTicks);
  // Local midnight at the start of the local day that holds localTicks, and of the day after it.
  static int64_t MidnightTicks(int64_t localTicks);
  static int64_t NextMidnightTicks(int64_t localTicks);
  static int64_t TodayMidnightTicks() { return MidnightTicks(NowLocalTicks()); }
  // Unix milliseconds of a local date-time.
  static int64_t UnixMillis(int64_t localTicks);

  // Calendar arithmetic on ticks (zone-free).
  static CivilTime ToCivil(int64_t ticks);
  static int64_t FromCivil(const CivilTime& c);

  // "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd".
  static std::string FormatDateTime(int64_t ticks);
  static std::string FormatDate(int64_t ticks);
  static std::optional<int64_t> ParseDateTime(const std::string& text);
  static std::optional<int64_t> ParseDate(const std::string& text);
};

}  // namespace eng
