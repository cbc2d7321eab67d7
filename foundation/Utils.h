#pragma once
// Shared helpers of the whole game: abbreviated numbers and cash amounts, the chances and ranges
// behind every random roll, a delayed call, the arc that flying items follow, and date arithmetic on
// local ticks (100 ns units since 0001-01-01 of the local calendar, as the player record stores them).
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"

class Utils {
 public:
  // Abbreviated number: below 1e6 (and for negatives) the value rounded to a whole number ("999");
  // from 1e6 on, value / band with three significant digits and the band's suffix ("1.23M", "2B",
  // "1.5aa" ... "ah"). At the top of a band the rounding can give "1E+03M".
  static std::string GetString(float value);
  // The same for a balance held in double (gold, money, experience): the bands start at the exact
  // powers of ten and the division is done in double, so a balance above the float range still shows.
  static std::string GetString(double value);
  template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  static std::string GetString(T value) {
    return GetString(static_cast<double>(value));
  }
  // Cash amount with two decimals, truncated toward zero: 0.129 -> "0.12", -0.129 -> "-0.12".
  static std::string Rmb(float rmb);

  // True with a chance of prob percent (prob <= 0 never, prob >= 100 always).
  static bool RandomResult(int prob);
  // True when a uniform draw from [0, 1] is at most prob (1.0 always; 0.0 only on a draw of exactly 0).
  static bool RandomResult(float prob);
  static bool RandomResult(double prob) { return RandomResult(static_cast<float>(prob)); }
  // Uniform integer with from <= n <= to (both ends included).
  static int RandomRange(int from, int to);
  // Uniform float with from <= x <= to.
  static float RandomRange(float from, float to);

  // A routine that waits `seconds` of game time, then runs action (when set). The caller starts it on
  // a component (StartRoutine), so it stops with that component.
  static eng::Routine DelayInvoke(std::function<void()> action, float seconds);

  // The point at t (0..1, clamped) on the arc from start to end that rises `height` above the
  // straight line at its middle: x (and z) move linearly, y adds 4 * height * t * (1 - t).
  static eng::Vec3 Parabola(eng::Vec3 start, eng::Vec3 end, float height, float t);
  static eng::Vec2 Parabola(eng::Vec2 start, eng::Vec2 end, float height, float t);

  // Whole seconds from b to a, truncated toward zero (positive when a is later); any two ticks, however
  // far apart.
  static int64_t DateDiffSecond(int64_t aTicks, int64_t bTicks);
  // Days from b to a as a fraction (not rounded).
  static double DateDiffDay(int64_t aTicks, int64_t bTicks);
  // Unix time in whole milliseconds of a local date-time.
  static int64_t GetTimeStamp(int64_t localTicks);
};
