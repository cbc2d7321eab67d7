#pragma once
// The engine's global pseudo-random generator (seedable so tests are repeatable).
#include <cstdint>

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer with lo <= n < hiExclusive (lo when the range is empty).
  static int Range(int lo, int hiExclusive);
  // Uniform integer with lo <= n <= hiInclusive.
  static int RangeInclusive(int lo, int hiInclusive);
  // Uniform float with lo <= x <= hi (both ends included).
  static float Range(float lo, float hi);
  // Uniform float in [0, 1], both ends included.
  static float Value();
};

}  // namespace eng
