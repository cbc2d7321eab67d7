#include "foundation/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/io/Clock.h"

TEST(UtilsGetString, AbbreviatesByBand) {
  const float bTop = 999999995904.0f;  // the float nearest to 1e12: where "B" ends and "T" starts
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {0.5f, "0"},  // ties to even
      {1.5f, "2"},
      {2.5f, "2"},
      {999.4f, "999"},
      {999999, "999999"},
      {-5000000, "-5000000"},  // negatives are never abbreviated
      {-0.4f, "0"},
      {1000000, "1M"},
      {1234567, "1.23M"},
      {12345678, "12.3M"},
      {999.9e6f, "1E+03M"},  // the rounding reaches 1000 at the top of a band
      {2e9f, "2B"},
      {std::nextafter(bTop, 0.0f), "1E+03B"},
      {bTop, "1T"},
      {1.5e15f, "1.5aa"},
      {1e18f, "1ab"},
      {4.56e30f, "4.56af"},
      {1.5e33f, "1.5ag"},
      {1.5e36f, "1.5ah"},
      {std::numeric_limits<float>::max(), "340ah"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::GetString(c.value), c.expected) << c.value;
}

// Balances are doubles: exact powers of ten as band bounds, and values above the float range.
TEST(UtilsGetString, AbbreviatesDoubleBalances) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {2.5, "2"},
      {999999.4, "999999"},
      {-5e6, "-5000000"},
      {1e6, "1M"},
      {1234567, "1.23M"},
      {999999999999.0, "1E+03B"},  // below 1e12 itself: still "B" (a float would round it up to "1T")
      {1e12 + 30, "1T"},
      {1.5e15, "1.5aa"},
      {4.56e30, "4.56af"},
      {5e38, "500ah"},                                    // above every float
      {1e39, "999999999999999939709166371603178586112"},  // the double nearest 1e39: past the bands
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::GetString(c.value), c.expected) << c.value;
  EXPECT_EQ(Utils::GetString(123456), "123456");  // whole numbers read as doubles
}

TEST(UtilsRmb, TruncatesToTwoDecimals) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {0.129f, "0.12"}, {3, "3.00"},     {-0.129f, "-0.12"},       {0.999f, "0.99"},
      {0, "0.00"},      {0.29f, "0.29"}, {12345.678f, "12345.67"}, {0.3f, "0.30"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::Rmb(c.value), c.expected) << c.value;
}

TEST(UtilsRandom, ChancesAtTheirEdges) {
  int hits30 = 0, hitsHalf = 0;
  for (int i = 0; i < 10000; ++i) {
    EXPECT_FALSE(Utils::RandomResult(0));
    EXPECT_FALSE(Utils::RandomResult(-5));
    EXPECT_TRUE(Utils::RandomResult(100));
    EXPECT_TRUE(Utils::RandomResult(250));
    EXPECT_TRUE(Utils::RandomResult(1.0f));
    EXPECT_FALSE(Utils::RandomResult(-0.1f));
    hits30 += Utils::RandomResult(30);
    hitsHalf += Utils::RandomResult(0.5f);
  }
  EXPECT_NEAR(hits30, 3000, 200);
  EXPECT_NEAR(hitsHalf, 5000, 250);
}

TEST(UtilsRandom, RangesIncludeBothEnds) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(Utils::RandomRange(7, 7), 7);
    const int n = Utils::RandomRange(1, 3);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
    seen.insert(n);
    const float x = Utils::RandomRange(0.995f, 1.005f);
    EXPECT_GE(x, 0.995f);
    EXPECT_LE(x, 1.005f);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Utils::RandomRange(2.5f, 2.5f), 2.5f);
}

TEST(UtilsParabola, ArcThroughTheEnds) {
  const eng::Vec3 a{0, 10, 1}, b{100, 30, 5};
  EXPECT_EQ(Utils::Parabola(a, b, 50, 0), a);
  EXPECT_EQ(Utils::Parabola(a, b, 50, 1), b);
  const eng::Vec3 mid = Utils::Parabola(a, b, 50, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 50);
  EXPECT_FLOAT_EQ(mid.y, 20 + 50);
  EXPECT_FLOAT_EQ(mid.z, 3);
  // Height 0 is the straight line.
  for (float t : {0.1f, 0.25f, 0.7f}) {
    const eng::Vec3 p = Utils::Parabola(a, b, 0, t);
    EXPECT_FLOAT_EQ(p.x, 100 * t);
    EXPECT_FLOAT_EQ(p.y, 10 + 20 * t);
    EXPECT_FLOAT_EQ(p.z, 1 + 4 * t);
  }
  // Past the end (a late frame) stays at the end instead of dipping below it.
  EXPECT_EQ(Utils::Parabola(a, b, 50, 1.2f), b);

  const eng::Vec2 p2 = Utils::Parabola(eng::Vec2{0, 0}, eng::Vec2{10, -10}, 8, 0.25f);
  EXPECT_FLOAT_EQ(p2.x, 2.5f);
  EXPECT_FLOAT_EQ(p2.y, 4 * 8 * 0.25f * 0.75f - 2.5f);
}

TEST(UtilsDates, DifferencesTruncateTowardZero) {
  const int64_t b = eng::Clock::FromCivil({2026, 5, 1, 12, 0, 0});
  const int64_t s19 = 19'000'000;  // 1.9 s in ticks
  EXPECT_EQ(Utils::DateDiffSecond(b + s19, b), 1);
  EXPECT_EQ(Utils::DateDiffSecond(b - s19, b), -1);
  EXPECT_EQ(Utils::DateDiffSecond(b + 3600 * eng::Clock::kTicksPerSecond, b), 3600);
  EXPECT_DOUBLE_EQ(Utils::DateDiffDay(b + eng::Clock::kTicksPerDay * 3 / 2, b), 1.5);
  EXPECT_DOUBLE_EQ(Utils::DateDiffDay(b - eng::Clock::kTicksPerDay / 4, b), -0.25);
}

// Stored ticks can be anything a damaged record holds: the difference of any two is exact, with no
// overflow on the way (their plain difference does not fit 64 bits).
TEST(UtilsDates, SecondsBetweenTicksAsFarApartAsTheyGo) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kT = eng::Clock::kTicksPerSecond;
  const int64_t now = eng::Clock::FromCivil({2026, 12, 22, 10, 0, 0});
  // The exact answer in 128-bit arithmetic (its division truncates toward zero as well).
  const auto exact = [](int64_t a, int64_t b) { return static_cast<int64_t>((static_cast<__int128>(a) - b) / kT); };
  const struct {
    int64_t a, b, expected;
  } cases[] = {
      {now, kMin, exact(now, kMin)},  // a damaged record's last save time: about 31000 years offline
      {kMin, now, exact(kMin, now)},
      {now + 1, kMax, exact(now + 1, kMax)},
      {kMax, kMin, 1844674407370},  // (2^64 - 1) ticks: 1844674407370.9551615 s
      {kMin, kMax, -1844674407370},
      {kMax, kMax, 0},
      {kMin, kMin + kT - 1, 0},
      {kMin + kT, kMin, 1},
      {kMax, kMax - kT, 1},
      {kMax - kT + 1, kMax, 0},
      // Truncation toward zero where the two ticks fall on opposite sides of a whole second.
      {5 * kT + 1, kT - 1, 4},
      {kT - 1, 5 * kT + 1, -4},
      {-kT + 1, kT - 1, -1},
      {-kT / 2 + 1, kT / 2, 0},
      {-5 * kT - 1, -kT + 1, -4},
      {3 * kT, -3 * kT + 1, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::DateDiffSecond(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(UtilsDates, TimeStampIsUnixMillisecondsOfALocalTime) {
  // Tests run in UTC+8.
  EXPECT_EQ(Utils::GetTimeStamp(eng::Clock::FromCivil({1970, 1, 1, 8, 0, 0})), 0);
  EXPECT_EQ(Utils::GetTimeStamp(eng::Clock::FromCivil({2024, 1, 1, 8, 0, 0, 1234567})), 1704067200123);
}
