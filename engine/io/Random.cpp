#include "engine/io/Random.h"

#include <random>

namespace eng {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(Generator());
}

int Random::RangeInclusive(int lo, int hiInclusive) {
  if (hiInclusive < lo) return lo;
  return std::uniform_int_distribution<int>(lo, hiInclusive)(Generator());
}

float Random::Value() {
  // 2^24 + 1 equally likely steps so that both 0 and 1 can come up.
  constexpr uint32_t kSteps = 1u << 24;
  const auto n = std::uniform_int_distribution<uint32_t>(0, kSteps)(Generator());
  return static_cast<float>(n) / static_cast<float>(kSteps);
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace eng
