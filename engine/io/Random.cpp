#include "engine/io/Random.h"

#ifdef FARM_CRYPTO_NETTLE
#include <unistd.h>
#else
#include <openssl/err.h>
#include <openssl/rand.h>
#endif

#include <algorithm>
#include <optional>
#include <random>

namespace eng {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}
// Set only while a run is to be repeatable; then the secure bytes come from it.
std::optional<std::mt19937_64>& RepeatableBytes() {
  static std::optional<std::mt19937_64> gen;
  return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

void Random::SeedEverything(uint64_t seed) {
  Seed(seed);
  RepeatableBytes().emplace(seed ^ 0x5bd1e9955bd1e995ull);  // not the generator's own stream
}

void Random::SecureBytesFromSystem() { RepeatableBytes().reset(); }

bool Random::SecureBytes(unsigned char* out, size_t n) {
  if (auto& gen = RepeatableBytes()) {
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>((*gen)() >> 56);
    return true;
  }
#ifdef FARM_CRYPTO_NETTLE
  // The browser's own generator (crypto.getRandomValues), at most 256 bytes a call.
  for (size_t done = 0; done < n; done += 256)
    if (getentropy(out + done, std::min<size_t>(256, n - done)) != 0) return false;
  return true;
#else
  if (RAND_bytes(out, static_cast<int>(n)) == 1) return true;
  ERR_clear_error();
  return false;
#endif
}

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
