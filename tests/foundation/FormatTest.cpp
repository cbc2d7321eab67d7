/*
 * Checks the composite formatter, which fills placeholders such as {0:00} with typed values, and
 * the two number routines General and Pattern. A table of single-value cases covers each format,
 * followed by several values, bad patterns and direct calls. The last test compares the rounding
 * with printf over 20000 generated numbers. Throughout, rounding works on the exact binary value,
 * and true ties go to the even digit.
 */
#include "foundation/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "foundation/Errors.h"

namespace {
// The C++ type of the literal is part of the case, because FormatValue keeps it: 0.1f and 0.1 take
// different routes to the same text.
struct Case {
  const char* pattern;
  FormatValue value;
  const char* expected;
};
}  // namespace

TEST(Format, OneValueUnderEachFormat) {
  const Case cases[] = {
      // Defaults.
      {"{0}", 42, "42"},
      {"{0}", int64_t{-9000000000}, "-9000000000"},
      {"{0}", size_t{7}, "7"},
      {"{0}", 0.1f, "0.1"},  // the float's own shortest text, not its double widening
      {"{0}", 0.1, "0.1"},
      {"{0}", 2.5f, "2.5"},
      {"{0}", 1e14, "100000000000000"},
      {"{0}", 1.5e15, "1.5E+15"},
      {"{0}", 0.0001, "0.0001"},
      {"{0}", 0.00001, "1E-05"},
      {"{0}", -0.0, "0"},
      {"{0}", true, "True"},
      {"{0}", "金币", "金币"},
      {"{0}", std::numeric_limits<double>::infinity(), "Infinity"},
      {"{0}", std::nan(""), "NaN"},
      // Integer digits: ties go to the even neighbour.
      {"{0:00}", 5, "05"},
      {"{0:00}", 123, "123"},
      {"{0:00}", -5, "-05"},
      {"{0:00}", 2.5f, "02"},
      {"{0:00}", 3.5, "04"},
      {"{0:0}", -0.4, "0"},  // no "-0"
      // Fixed decimals on the exact binary value.
      {"{0:0.00}", 3, "3.00"},
      {"{0:0.00}", 0.125, "0.12"},
      {"{0:0.00}", 0.375, "0.38"},
      {"{0:0.00}", 2.675, "2.67"},  // 2.67499999...
      {"{0:0.00}", 0.12f, "0.12"},
      {"{0:0.00}", -0.001, "0.00"},
      {"{0:0.00}", 1234.5, "1234.50"},
      {"{0:0.0#}", 1.5, "1.5"},
      {"{0:0.0#}", 1.256, "1.26"},
      {"{0:#.##}", 0.5, ".5"},
      // General, three significant digits, exponent once the rounding reaches 1000.
      {"{0:G3}", 1.234567, "1.23"},
      {"{0:G3}", 999.4, "999"},
      {"{0:G3}", 999.9, "1E+03"},
      {"{0:G3}", 1.5, "1.5"},
      {"{0:G3}", 1.125, "1.12"},
      {"{0:G3}", 1.375, "1.38"},
      {"{0:G3}", 0.0001234, "0.000123"},
      {"{0:G3}", 0.000012345, "1.23E-05"},
      {"{0:g3}", 12345.0, "1.23e+04"},
      {"{0:G3}", 12345, "1.23E+04"},
      {"{0:G3}", 12, "12"},
      {"{0:G}", 0.1f, "0.1"},
      // Standard fixed and integer digits.
      {"{0:F1}", 2.25, "2.2"},
      {"{0:F}", 2, "2.00"},
      {"{0:D3}", 7, "007"},
      {"{0:D3}", -7, "-007"},
      // Width.
      {"[{0,5}]", 42, "[   42]"},
      {"[{0,-5}]", 42, "[42   ]"},
      {"[{0,4:00}]", 3, "[  03]"},
      {"[{0,3}]", "金币", "[ 金币]"},
      // A string ignores its format.
      {"{0:00}", "abc", "abc"},
      // Literal braces.
      {"{{0}} is {0}", 1, "{0} is 1"},
      {"}}", 1, "}"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format::Composite(c.pattern, std::vector{c.value}), c.expected) << c.pattern;
}

TEST(Format, SeveralValuesInAnyOrder) {
  EXPECT_EQ(Format::Composite("{0:00}:{1:00}", 1, 1), "01:01");
  EXPECT_EQ(Format::Composite("{1}/{0} {1}", 3, "x"), "x/3 x");
  EXPECT_EQ(Format::Composite("lv.{0}升级", 12), "lv.12升级");
  EXPECT_EQ(Format::Composite("no items"), "no items");
  // The argument is the size_t 0 returned by size(), not a vector, so it counts as one value.
  EXPECT_EQ(Format::Composite("{0}", std::vector<FormatValue>{}.size()), "0");
  // Unused values are fine.
  EXPECT_EQ(Format::Composite("{1}", 1, 2, 3), "2");
}

TEST(Format, BadPatternsAndMissingValuesRaise) {
  // With one value supplied, "{1}" fails for want of a second value; the others fail on their
  // syntax.
  for (const char* bad : {"{1}", "{0", "{", "}", "a}b", "{a}", "{}", "{0:00", "{0,}", "{0,x}", "{0;}"}) {
    EXPECT_THROW(Format::Composite(bad, 1), FormatError) << bad;
  }
  EXPECT_THROW(Format::Composite("{0}"), FormatError);
  EXPECT_THROW(Format::Composite("{0:X}", 1), FormatError);
  EXPECT_THROW(Format::Composite("{0:0,0}", 1.5), FormatError);
  // D takes whole numbers only, so a fractional value raises instead of being rounded.
  EXPECT_THROW(Format::Composite("{0:D2}", 1.5), FormatError);
  EXPECT_THROW(Format::Composite("{0:Gx}", 1.5), FormatError);
  try {
    Format::Composite("{0}/{1}", 1);
    FAIL();
  } catch (const FormatError& e) {
    // The message has to name the placeholder that had no value, so that a bad text can be found
    // from the log.
    EXPECT_NE(std::string(e.what()).find("{1}"), std::string::npos) << e.what();
  }
}

TEST(Format, GeneralAndPatternDirectly) {
  EXPECT_EQ(Format::General(0, 3), "0");
  EXPECT_EQ(Format::General(-1234.5, 3), "-1.23E+03");
  EXPECT_EQ(Format::General(-0.5, 3), "-0.5");
  EXPECT_EQ(Format::General(100, 3), "100");
  // Trailing zeros are dropped even at 17 digits, and the exponent form stays short.
  EXPECT_EQ(Format::General(1e20, 17), "1E+20");
  // A digit pattern writes out the whole number and does not switch to an exponent, however large
  // the value.
  EXPECT_EQ(Format::Pattern(1e20, "0"), "100000000000000000000");
  EXPECT_EQ(Format::Pattern(-5000000, "0"), "-5000000");
  EXPECT_THROW(Format::Pattern(1, "abc"), FormatError);
}

// The quick rounding paths must agree with printf's exact rounding (ties to even) everywhere.
TEST(Format, QuickRoundingAgreesWithExactRounding) {
  // The fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 18);
  char buf[512];
  for (int i = 0; i < 20000; ++i) {
    double v = mantissa(gen) * std::pow(10.0, exponent(gen));
    // A widened float has a long binary tail as a double, unlike most short decimals.
    if (i % 4 == 0) v = static_cast<float>(v);
    // Puts a 5 just after the third decimal. For example 123.4565 at six digits becomes 123.456 or
    // 123.457, depending on which side of the tie its binary value lies.
    if (i % 8 == 1) v = std::round(v * 1000) / 1000 + 0.0005;  // near decimal ties
    // The nearest double below or above a power of ten. Just below 1000, rounding carries into a
    // new digit and the exponent has to move with it.
    if (i % 8 == 2) v = std::nextafter(std::pow(10.0, exponent(gen)), i % 16 == 2 ? 0.0 : 1e300);
    for (int p : {1, 3, 6, 15}) {
      // The precision of %e counts digits after the point, so p significant digits need p - 1.
      std::snprintf(buf, sizeof buf, "%.*e", p - 1, v);
      // Compare digits and exponent through a reading of both texts at that precision.
      const std::string ours = Format::General(v, p, 'e');
      // Compared as numbers because the texts differ in form: General gives "1.5" where printf
      // gives "1.50e+00".
      EXPECT_EQ(std::stod(ours), std::stod(buf)) << v << " G" << p << " ours " << ours << " exact " << buf;
    }
    for (int d : {0, 2, 5}) {
      if (v > 1e15) continue;
      std::snprintf(buf, sizeof buf, "%.*f", d, v);
      // d = 2 builds "0.00", the pattern that corresponds to "%.2f".
      std::string pattern = d == 0 ? "0" : "0." + std::string(static_cast<size_t>(d), '0');
      EXPECT_EQ(Format::Pattern(v, pattern), buf) << v << " " << pattern;
    }
  }
}
