#include "foundation/Utils.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Clock.h"
#include "engine/io/Random.h"
#include "foundation/Format.h"

namespace {
struct Band {
  float low;
  const char* suffix;
};
// Each band runs from its low bound to the next one's; the bounds are the floats nearest to the powers
// of ten (1e12f is 999999995904), so a value compares exactly as the player's float total does.
constexpr Band kBands[] = {
    {1e6f, "M"},   {1e9f, "B"},   {1e12f, "T"},  {1e15f, "aa"}, {1e18f, "ab"}, {1e21f, "ac"},
    {1e24f, "ad"}, {1e27f, "ae"}, {1e30f, "af"}, {1e33f, "ag"}, {1e36f, "ah"},
};
constexpr int kFloatDivisionBands = 9;  // up to "af"; "ag" and "ah" divide in double
constexpr double kDoubleLows[] = {1e33, 1e36};
}  // namespace

std::string Utils::GetString(float value) {
  constexpr int n = static_cast<int>(std::size(kBands));
  for (int i = 0; i < n; ++i) {
    // The last band ends at 1e39, above every finite float; only infinity is past it.
    const bool inBand =
        value >= kBands[i].low && (i + 1 == n ? static_cast<double>(value) < 1e39 : value < kBands[i + 1].low);
    if (!inBand) continue;
    const double shown = i < kFloatDivisionBands ? static_cast<double>(value / kBands[i].low)
                                                 : static_cast<double>(value) / kDoubleLows[i - kFloatDivisionBands];
    return Format::General(shown, 3) + kBands[i].suffix;
  }
  return Format::Pattern(value, "0");
}

std::string Utils::GetString(double value) {
  constexpr double kLows[] = {1e6, 1e9, 1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36};
  constexpr int n = static_cast<int>(std::size(kLows));
  static_assert(n == static_cast<int>(std::size(kBands)));
  for (int i = 0; i < n; ++i) {
    const double high = i + 1 == n ? 1e39 : kLows[i + 1];
    if (value >= kLows[i] && value < high) return Format::General(value / kLows[i], 3) + kBands[i].suffix;
  }
  return Format::Pattern(value, "0");
}

std::string Utils::Rmb(float rmb) {
  // In float, as the amounts are held: 0.999 * 100 is 99.9, which truncates to 99.
  const float scaled = std::fabs(rmb) * 100.0f;
  const float t = std::floor(scaled) / 100.0f;
  const std::string text = Format::Pattern(t, "0.00");
  return rmb >= 0 ? text : "-" + text;
}

bool Utils::RandomResult(int prob) { return eng::Random::Range(0, 100) < prob; }

bool Utils::RandomResult(float prob) { return eng::Random::Value() <= prob; }

int Utils::RandomRange(int from, int to) { return eng::Random::RangeInclusive(from, to); }

float Utils::RandomRange(float from, float to) { return eng::Random::Range(from, to); }

// Parameters by value: the routine's frame outlives the caller's arguments.
eng::Routine Utils::DelayInvoke(std::function<void()> action, float seconds) {
  co_await eng::Seconds(seconds);
  if (action) action();
}

namespace {
// Flying items move in the plane of the screen (Vec2) or of the farm (Vec3) along the same arc.
template <typename V>
V ArcPoint(V start, V end, float height, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  V m = start + (end - start) * t;
  m.y = 4 * height * t * (1 - t) + (start.y + (end.y - start.y) * t);
  return m;
}
}  // namespace

eng::Vec3 Utils::Parabola(eng::Vec3 start, eng::Vec3 end, float height, float t) {
  return ArcPoint(start, end, height, t);
}

eng::Vec2 Utils::Parabola(eng::Vec2 start, eng::Vec2 end, float height, float t) {
  return ArcPoint(start, end, height, t);
}

int64_t Utils::DateDiffSecond(int64_t aTicks, int64_t bTicks) {
  // Whole seconds and the rest apart: a - b itself overflows for ticks far apart (a damaged record's
  // time of INT64_MIN), the parts never do.
  constexpr int64_t kT = eng::Clock::kTicksPerSecond;
  const int64_t rest = aTicks % kT - bTicks % kT;  // within (-2 s, 2 s)
  int64_t seconds = aTicks / kT - bTicks / kT + rest / kT;
  const int64_t fraction = rest % kT;  // the difference is seconds + fraction, |fraction| < 1 s
  // Truncated toward zero: a fraction against the sign of the whole takes one second off.
  if (seconds > 0 && fraction < 0) --seconds;
  if (seconds < 0 && fraction > 0) ++seconds;
  return seconds;
}

double Utils::DateDiffDay(int64_t aTicks, int64_t bTicks) {
  return static_cast<double>(aTicks - bTicks) / static_cast<double>(eng::Clock::kTicksPerDay);
}

int64_t Utils::GetTimeStamp(int64_t localTicks) { return eng::Clock::UnixMillis(localTicks); }
