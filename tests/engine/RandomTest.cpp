/*
 * Checks the random source: which ends each range includes, and that equal seeds replay equal
 * draws. Seeding is global state, so the order of seeding and drawing matters.
 */
#include "engine/io/Random.h"

#include <gtest/gtest.h>

#include <array>

TEST(Random, RangesKeepTheirEnds) {
  eng::Random::Seed(1);
  bool sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = eng::Random::Range(0, 3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);  // engine integer range excludes its upper end
    const int m = eng::Random::RangeInclusive(0, 3);
    ASSERT_LE(m, 3);
    sawHigh |= m == 3;
    const float f = eng::Random::Range(0.995f, 1.005f);
    ASSERT_GE(f, 0.995f);
    ASSERT_LE(f, 1.005f);
  }
  // With four equally likely values, 2000 draws that miss 3 are practically impossible.
  EXPECT_TRUE(sawHigh);
  // An empty integer range gives its lower end.
  EXPECT_EQ(eng::Random::Range(4, 4), 4);
  eng::Random::Seed(99);
  const int a = eng::Random::Range(0, 1000000);
  eng::Random::Seed(99);
  EXPECT_EQ(eng::Random::Range(0, 1000000), a);
}

TEST(Random, SecureBytesRepeatOnlyWhileEverythingIsSeeded) {
  auto bytes = [] {
    std::array<unsigned char, 16> b{};
    EXPECT_TRUE(eng::Random::SecureBytes(b.data(), b.size()));
    return b;
  };
  eng::Random::SeedEverything(5);
  const auto a = bytes();
  const int drawn = eng::Random::Range(0, 1000000);
  eng::Random::SeedEverything(5);
  EXPECT_EQ(bytes(), a);
  EXPECT_EQ(eng::Random::Range(0, 1000000), drawn);
  eng::Random::SeedEverything(6);
  EXPECT_NE(bytes(), a);
  // Ends the seeded mode, which would otherwise stay on for whatever runs next.
  eng::Random::SecureBytesFromSystem();
  EXPECT_NE(bytes(), bytes());  // the system's source: 128 bits never repeat
}
