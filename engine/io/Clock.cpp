/*
 * Tells the time, real or fixed by SetNow, and converts between time points, local ticks of 100 ns
 * counted from 0001-01-01, civil fields and text. LocalTicks adds the zone offset in force at an
 * instant, and FromLocalTicks has the C library undo it. Civil conversions split ticks into whole
 * days and a rest, rounding down so that the rest is not negative even before the first day.
 */
#include "engine/io/Clock.h"

#include <cstdio>
#include <ctime>

namespace eng {
namespace {
// Empty means real time. The function-local static is built on first use, so static initializers
// elsewhere can call it too.
std::optional<Clock::TimePoint>& FixedNow() {
  static std::optional<Clock::TimePoint> fixed;
  return fixed;
}

// Days since 0001-01-01 of a proleptic Gregorian date (and back), after H. Hinnant's algorithms.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years run from March here, which puts the leap day at the very end: 2024-02-29 counts as month
  // 11 of year 2023.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 gives the days before a month: 31 for April, 61
  // for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years; 719468 is the number from 0000-03-01 to 1970-01-01.
  const int64_t daysFrom1970 = era * 146097 + doe - 719468;
  return daysFrom1970 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  const int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. Day 1460, the first leap day of an era,
  // becomes 1459 and stays in year 3 instead of spilling into year 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Reverses the month formula: day 31 gives 157 / 153 = 1, which is April, and the day below
  // comes out as 1.
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Rounds down where / rounds toward zero: -1 by 10 gives -1, not 0. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Seconds since the Unix epoch of a local wall-clock date-time, resolved by the C library.
time_t MakeLocal(const CivilTime& c) {
  std::tm tm{};
  tm.tm_year = c.year - 1900;
  tm.tm_mon = c.month - 1;
  tm.tm_mday = c.day;
  tm.tm_hour = c.hour;
  tm.tm_min = c.minute;
  tm.tm_sec = c.second;
  // Lets mktime work out whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  return mktime(&tm);
}
}  // namespace

Clock::TimePoint Clock::Now() { return FixedNow() ? *FixedNow() : std::chrono::system_clock::now(); }

void Clock::SetNow(TimePoint t) { FixedNow() = t; }

void Clock::SetNowLocal(const CivilTime& local) {
  const auto secs = MakeLocal(local);
  SetNow(std::chrono::system_clock::from_time_t(secs) + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                            std::chrono::nanoseconds(local.subTicks * 100)));
}

void Clock::Advance(std::chrono::duration<double> d) {
  SetNow(Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(d));
}

void Clock::UseRealTime() { FixedNow().reset(); }

int64_t Clock::LocalTicks(TimePoint t) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  // Rounded down so the part below a second stays positive before 1970: -1 ns becomes second -1
  // plus 9999999 ticks.
  const int64_t secs = FloorDiv(ns, 1'000'000'000);
  const int64_t subTicks = (ns - secs * 1'000'000'000) / 100;
  const time_t tt = static_cast<time_t>(secs);
  std::tm tm{};
  localtime_r(&tt, &tm);
  // tm_gmtoff includes daylight saving, so when clocks go back two different instants can give the
  // same local ticks.
  return kUnixEpochTicks + (secs + tm.tm_gmtoff) * kTicksPerSecond + subTicks;
}

Clock::TimePoint Clock::FromLocalTicks(int64_t localTicks) {
  const CivilTime c = ToCivil(localTicks);
  // A local time that occurs twice or not at all around a clock change is settled by mktime.
  const auto secs = MakeLocal(c);
  return std::chrono::system_clock::from_time_t(secs) +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(c.subTicks * 100));
}

// A stored instant can be anything (a damaged save): midnights beyond the tick range saturate at its ends.
namespace {
int64_t TicksIntoDay(int64_t localTicks) {
  const int64_t rest = localTicks % Clock::kTicksPerDay;
  // % takes the sign of its left side, so tick -1 has to be shifted up to the last tick of its
  // day.
  return rest < 0 ? rest + Clock::kTicksPerDay : rest;
}
}  // namespace

int64_t Clock::MidnightTicks(int64_t localTicks) {
  int64_t midnight = 0;
  // Exactly midnight returns itself. Near INT64_MIN the subtraction would overflow, and the
  // builtin reports that instead.
  return __builtin_sub_overflow(localTicks, TicksIntoDay(localTicks), &midnight) ? INT64_MIN : midnight;
}

int64_t Clock::NextMidnightTicks(int64_t localTicks) {
  int64_t next = 0;
  // Exactly midnight moves on a full day, so short of saturation the result is later than the
  // input.
  return __builtin_add_overflow(localTicks, kTicksPerDay - TicksIntoDay(localTicks), &next) ? INT64_MAX : next;
}

int64_t Clock::UnixMillis(int64_t localTicks) {
  const auto t = FromLocalTicks(localTicks);
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

CivilTime Clock::ToCivil(int64_t ticks) {
  CivilTime c;
  const int64_t days = FloorDiv(ticks, kTicksPerDay);
  int64_t rest = ticks - days * kTicksPerDay;
  CivilFromDays(days, c.year, c.month, c.day);
  const int64_t secs = rest / kTicksPerSecond;
  c.subTicks = rest - secs * kTicksPerSecond;
  c.hour = static_cast<int>(secs / 3600);
  c.minute = static_cast<int>(secs / 60 % 60);
  c.second = static_cast<int>(secs % 60);
  return c;
}

int64_t Clock::FromCivil(const CivilTime& c) {
  // The hour is widened first so the sum is done in 64 bits. Fields are not checked here; the
  // parsers call ValidCivil beforehand.
  return DaysFromCivil(c.year, c.month, c.day) * kTicksPerDay +
         (int64_t{c.hour} * 3600 + c.minute * 60 + c.second) * kTicksPerSecond + c.subTicks;
}

std::string Clock::FormatDateTime(int64_t ticks) {
  const CivilTime c = ToCivil(ticks);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

std::string Clock::FormatDate(int64_t ticks) {
  const CivilTime c = ToCivil(ticks);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
  return buf;
}

namespace {
bool ValidCivil(const CivilTime& c) {
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes kDays. The table lets February have 29 days, and the
  // leap test below narrows that: 2000 passes, 1900 does not.
  if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > kDays[c.month - 1]) return false;
  const bool leap = (c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0;
  if (c.month == 2 && c.day == 29 && !leap) return false;
  return c.hour >= 0 && c.hour < 24 && c.minute >= 0 && c.minute < 60 && c.second >= 0 && c.second < 60;
}
}  // namespace

std::optional<int64_t> Clock::ParseDateTime(const std::string& text) {
  CivilTime c;
  int used = 0;
  // %n stores how many characters were read and is not counted in the result. Comparing it with
  // the size rejects trailing text: "2024-05-01 10:00:00x" reads 19 of 20.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &c.year, &c.month, &c.day, &c.hour, &c.minute, &c.second,
                  &used) != 6 ||
      used != static_cast<int>(text.size()) || !ValidCivil(c)) {
    return std::nullopt;
  }
  return FromCivil(c);
}

std::optional<int64_t> Clock::ParseDate(const std::string& text) {
  CivilTime c;
  int used = 0;
  // A text that goes on with a time of day fails here too, since only the date's characters are
  // read.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &c.year, &c.month, &c.day, &used) != 3 ||
      used != static_cast<int>(text.size()) || !ValidCivil(c)) {
    return std::nullopt;
  }
  return FromCivil(c);
}

}  // namespace eng
