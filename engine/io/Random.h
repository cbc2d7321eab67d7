#pragma once
// The engine's global pseudo-random generator (seedable so tests are repeatable), and the one door to
// the system's cryptographic random bytes, which a simulation or a replay can make repeatable.
#include <cstddef>
#include <cstdint>

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Seeds the generator, and makes SecureBytes a generator seeded the same way: the simulator, its
  // replays and recorded sessions are then decided by their seed (weighted draws included).
  static void SeedEverything(uint64_t seed);
  // SecureBytes from the system again (after SeedEverything).
  static void SecureBytesFromSystem();
  // n bytes from the system's cryptographic source (or the repeatable one); false when it failed.
  static bool SecureBytes(unsigned char* out, size_t n);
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
