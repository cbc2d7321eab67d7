// The browser build's float conversions (engine/compat/charconv) against what a complete C++17
// library writes and reads, run under node: shortest round-trip digits in both layouts, the standard's
// choice between them, and the reading rules of from_chars. The expected texts are those of
// libstdc++'s own to_chars.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace {
// Feeds fixed tables of numbers and texts through std::to_chars and std::from_chars and compares
// the results with literal expectations. Write turns a value into text and Expect compares it,
// while the reading checks sit inline in main. A mismatch is printed and added to the shared count
// without stopping the run, so one run reports them all and the exit code tells whether there were
// any.
int failures = 0;

template <typename T>
std::string Write(T v, bool scientific) {
  char buf[64];
  // With no format given, to_chars picks the shorter layout and fixed wins a tie: 0.0001 becomes
  // 1e-04 (5 characters against 6), while 0.00012 stays fixed because both forms take 7.
  auto r = scientific ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                      : std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the text ends at r.ptr.
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}

void Expect(const std::string& got, const char* want, const char* what) {
  if (got == want) return;
  std::printf("FAIL %s: got \"%s\", want \"%s\"\n", what, got.c_str(), want);
  ++failures;
}
}  // namespace

int main() {
  struct Plain {
    double v;
    const char* shortest;
    const char* scientific;
  } doubles[] = {
      {0.0, "0", "0e+00"},
      {-0.0, "-0", "-0e+00"},
      {1.0, "1", "1e+00"},
      {0.1, "0.1", "1e-01"},
      {123.456, "123.456", "1.23456e+02"},
      {1e20, "1e+20", "1e+20"},
      {100.0, "100", "1e+02"},
      {0.0001, "1e-04", "1e-04"},
      {0.00012, "0.00012", "1.2e-04"},
      {1234567.0, "1234567", "1.234567e+06"},
      {5e-324, "5e-324", "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308", "1.7976931348623157e+308"},
      {-2.5, "-2.5", "-2.5e+00"},
      {3.0e15, "3e+15", "3e+15"},
  };
  for (const Plain& c : doubles) {
    Expect(Write(c.v, false), c.shortest, "double shortest");
    Expect(Write(c.v, true), c.scientific, "double scientific");
  }
  // The f suffix selects the float overload; the same value widened to double would need more
  // digits to round-trip.
  Expect(Write(0.1f, false), "0.1", "float shortest");
  Expect(Write(1.1f, true), "1.1e+00", "float scientific");
  Expect(Write(16777216.0f, false), "16777216", "float shortest");
  Expect(Write(std::numeric_limits<double>::infinity(), false), "inf", "inf");
  Expect(Write(-std::numeric_limits<double>::infinity(), false), "-inf", "-inf");
  char small[3];
  // 123.5 needs five characters, so a buffer of three must be refused.
  Expect(std::to_chars(small, small + sizeof small, 123.5).ec == std::errc::value_too_large ? "too large" : "fits",
         "too large", "short buffer");

  struct Read {
    const char* text;
    double value;
    size_t used;  // characters taken; 0: invalid
  } reads[] = {
      {"1.5", 1.5, 3}, {"-2e3", -2000, 4}, {"7x", 7, 1}, {"0x1p3", 0, 1},
      {" 1", 0, 0},    {"+1", 0, 0},       {"", 0, 0},   {"abc", 0, 0},
  };
  for (const Read& c : reads) {
    double v = 0;
    auto r = std::from_chars(c.text, c.text + std::strlen(c.text), v);
    // An error counts as nothing taken. For "0x1p3" the general format stops at the x, giving
    // value 0 and length 1.
    const size_t used = r.ec == std::errc() ? static_cast<size_t>(r.ptr - c.text) : 0;
    if (used != c.used || (used && v != c.value)) {
      std::printf("FAIL from_chars(\"%s\"): took %zu, read %g\n", c.text, used, v);
      ++failures;
    }
  }
  float f = 0;
  const char big[] = "1e60";
  // 1e60 is well formed but beyond float's maximum of about 3.4e38; the end pointer leaves out the
  // terminator.
  auto r = std::from_chars(big, big + 4, f);
  if (r.ec != std::errc::result_out_of_range) {
    std::printf("FAIL from_chars(float, 1e60) is not out of range\n");
    ++failures;
  }
  std::printf(failures ? "compat: %d failed\n" : "compat: passed\n", failures);
  return failures ? 1 : 0;
}
