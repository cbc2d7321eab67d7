/*
 * Turns one value, or a pattern with placeholders, into text. Composite scans the pattern and
 * hands each item to Value, which picks an integer or a real path by the value's kind. Real
 * numbers are split into an unsigned magnitude and a sign; the magnitude is rounded to digits
 * first (RoundSignificant, Shortest or FixedRound) and laid out afterwards (Layout or
 * ApplyPattern), so layout code works on text and does no rounding. WithSign comes last, because
 * whether a minus belongs there depends on the rounded digits. Rounding tries plain double
 * arithmetic first and falls back to snprintf where that could give a different digit. The
 * functions keep no state between calls.
 */
#include "foundation/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Errors.h"

namespace {

// A rounded decimal: value = d[0].d[1]d[2]... x 10^exponent (digits never empty; "0" for zero).
struct Decimal {
  std::string digits;
  // The exponent belongs to the first digit: digits "125" with exponent -2 stand for 0.0125.
  int exponent = 0;
};

// Looks for a digit 1 to 9 and ignores the rest, so "0.00" counts as zero. Exponent form is judged
// correctly too, since its leading digit is non-zero for a non-zero value.
bool AllZero(std::string_view s) {
  for (char c : s)
    if (c >= '1' && c <= '9') return false;
  return true;
}

// Parses the "d.ddde+XX" text that printf and to_chars write in scientific form.
Decimal FromScientific(const char* text) {
  // For "1.25e-07" the loop collects "125", skipping the point, and atoi reads -7 from the text
  // after the 'e'.
  Decimal d;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  if (d.digits.empty()) d.digits.push_back('0');
  return d;
}

// 10^22 is the largest power of ten that a double holds exactly. ScaledRound relies on exact
// entries: its multiply or divide is then the one step that can round.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxPow10 = 22;
// From 2^52 upward doubles have no fraction bits, so a scaled value there could no longer show how
// close it was to a tie.
constexpr double kTwo52 = 4503599627370496.0;

// nearbyint(a x 10^k) for a >= 0, when it can be had without printf: the scaled value must stay below
// 2^52, and either be exact or lie clearly away from a tie (so that the rounding of the multiply or
// divide cannot change the nearest integer). nearbyint rounds ties to even.
bool ScaledRound(double a, int k, double& out, double* scaledOut = nullptr) {
  if (k > kMaxPow10 || k < -kMaxPow10) return false;
  double scaled, error;
  if (k >= 0) {
    scaled = a * kPow10[k];
    // fma rounds once, at the end, so a non-zero result shows that the multiply above had to
    // round. With error zero, a fraction of .5 is a true tie: 0.125 with k = 2 gives exactly 12.5,
    // which goes to 12.
    error = std::fma(a, kPow10[k], -scaled);
  } else {
    scaled = a / kPow10[-k];
    // For a division the quotient is multiplied back and compared with a. The residual is in units
    // of a, which is fine because the test below asks just whether it is zero.
    error = std::fma(scaled, kPow10[-k], -a);
  }
  // Written as a negated comparison so that a NaN is refused as well.
  if (!(scaled < kTwo52)) return false;
  const double r = std::nearbyint(scaled);
  if (error != 0) {
    const double distanceFromTie = std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5);
    // The margin is four steps between neighbouring doubles, more than one rounding can move the
    // value. 1.005 with k = 2 gives about 100.49999999999999, inside the margin, so the caller
    // must take the printf path, which rounds the exact binary value.
    if (distanceFromTie <= 4 * (std::nextafter(scaled, INFINITY) - scaled) + 1e-300) return false;
  }
  out = r;
  if (scaledOut) *scaledOut = scaled;
  return true;
}

// Takes a whole number from ScaledRound, at most 2^52, so the cast to int64_t loses nothing and
// the buffer has room to spare.
std::string IntegerDigits(double r) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(r));
  return std::string(buf, res.ptr);
}

// `precision` significant digits of a finite a > 0, rounded on the exact value, ties to even (printf
// does the same in the default rounding mode; it is the slow path).
Decimal RoundSignificant(double a, int precision) {
  // Beyond 15 digits the scaled value could reach 2^52, where ScaledRound refuses, so the fast
  // path is not tried.
  if (a > 0 && precision <= 15) {
    // log10 may be one off next to a power of ten: a first guess, corrected by what the rounding gives.
    int e = static_cast<int>(std::floor(std::log10(a)));
    // Scales a so that `precision` digits stand before the point. For 1234 with 3 digits, e is 3
    // and k is -1, giving 123.4 and then the digits "123". Any refusal by ScaledRound leaves the
    // loop for the printf path.
    for (int attempt = 0; attempt < 3; ++attempt) {
      double r, scaled;
      if (!ScaledRound(a, precision - 1 - e, r, &scaled)) break;
      // The range tests use the unrounded scaled value. Testing r instead would confuse a wrong
      // guess of the exponent with a carry caused by rounding, which is handled separately below.
      if (scaled < kPow10[precision - 1]) {  // exponent guessed too high
        --e;
        continue;
      }
      if (scaled >= kPow10[precision]) {  // guessed too low
        ++e;
        continue;
      }
      if (r == kPow10[precision]) {  // 999.9 -> 1000: one more digit before the point
        r /= 10;
        ++e;
      }
      return Decimal{IntegerDigits(r), e};
    }
  }
  char buf[64];
  // The %e conversion prints one digit before the point, hence precision - 1 after it.
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, a);
  return FromScientific(buf);
}

// The fewest digits that read back to the same float or double.
Decimal Shortest(double a, bool isFloat) {
  // The cast back to float selects the float overload of to_chars, which gives 0.1 for 0.1f; the
  // widened double would need many more digits. One byte of the buffer is held back for the
  // terminator that FromScientific needs.
  char buf[64];
  auto r = isFloat ? std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(a), std::chars_format::scientific)
                   : std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific);
  *r.ptr = '\0';
  return FromScientific(buf);
}

// Writes a rounded decimal in general layout: plain digits while -4 <= exponent < sciFrom, otherwise
// exponent form with at least two exponent digits. Trailing zeros are dropped either way.
std::string Layout(Decimal d, int sciFrom, char exponentChar) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  // Zero leaves here whatever its exponent; below this line the first digit can be taken as
  // significant.
  if (d.digits == "0") return "0";
  std::string out;
  if (d.exponent >= sciFrom || d.exponent < -4) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += exponentChar;
    out += d.exponent < 0 ? '-' : '+';
    const int e = std::abs(d.exponent);
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
  }
  if (d.exponent >= 0) {
    // A number with exponent n has n + 1 integer digits. "12" with exponent 4 is filled up to
    // "12000", while "1234" with exponent 1 is split into "12.34".
    const size_t intLen = static_cast<size_t>(d.exponent) + 1;
    if (d.digits.size() <= intLen) {
      out = d.digits;
      out.append(intLen - d.digits.size(), '0');
    } else {
      out.assign(d.digits, 0, intLen);
      out += '.';
      out.append(d.digits, intLen);
    }
  } else {
    out = "0.";
    // The first significant digit stands at decimal place -exponent, so one zero fewer goes before
    // it: "123" with exponent -2 becomes "0.0123".
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out += d.digits;
  }
  return out;
}

// NaN is tested first because it compares false with 0 and would otherwise come out as "Infinity".
std::string NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

// a >= 0 rounded to `decimals` decimals: integer digits and decimal digits.
void FixedRound(double a, int decimals, std::string& intPart, std::string& fracPart) {
  double r;
  if (decimals <= 15 && ScaledRound(a, decimals, r)) {
    std::string digits = IntegerDigits(r);
    const size_t d = static_cast<size_t>(decimals);
    // Pads until at least one digit is left for the integer part. 0.05 with two decimals scales to
    // "5", becomes "005" and is split into "0" and "05".
    if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
    intPart.assign(digits, 0, digits.size() - d);
    fracPart.assign(digits, digits.size() - d, d);
    return;
  }
  // The largest double has 309 integer digits; 330 covers these plus the point and the terminator,
  // on top of the decimals.
  std::string buf(static_cast<size_t>(decimals) + 330, '\0');
  const int n = std::snprintf(buf.data(), buf.size(), "%.*f", decimals, a);
  buf.resize(static_cast<size_t>(n));
  const size_t dot = buf.find('.');
  // With zero decimals printf writes no point, so the whole text is the integer part.
  if (dot == std::string::npos) {
    intPart = buf;
    fracPart.clear();
  } else {
    intPart = buf.substr(0, dot);
    fracPart = buf.substr(dot + 1);
  }
}

// Expects a body without a sign. Judging the finished digits rather than the value is what makes
// -0.001 under "0.00" show as "0.00".
std::string WithSign(bool negative, std::string body) {
  if (negative && !AllZero(body)) body.insert(body.begin(), '-');
  return body;
}

// Handles zero before Shortest and passes the magnitude on, so the digit code sees finite values
// above zero.
std::string ShortestText(double v, bool isFloat) {
  if (!std::isfinite(v)) return NonFinite(v);
  if (v == 0) return "0";
  return WithSign(std::signbit(v), Layout(Shortest(std::fabs(v), isFloat), 15, 'E'));
}

// The '#'s before the point are not recorded, as they ask for no digits; those after it raise
// maxDecimals alone.
struct CustomPattern {
  int minInt = 0;       // '0's before the point
  int minDecimals = 0;  // decimals always shown
  int maxDecimals = 0;  // decimals shown at most
};

// Returns false for an empty pattern, a second point or any character other than '0', '#' and '.'.
// The caller turns that into a FormatError.
bool ParsePattern(std::string_view p, CustomPattern& out) {
  if (p.empty()) return false;
  bool point = false;
  int lastZero = 0, count = 0;
  for (char c : p) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c == '0' || c == '#') {
      if (!point) {
        if (c == '0') ++out.minInt;
      } else {
        ++count;
        // A '0' makes every decimal place before it compulsory too: "0.0#" gives minimum 1 and
        // maximum 2, while "0.#0" gives 2 and 2.
        if (c == '0') lastZero = count;
      }
    } else {
      return false;
    }
  }
  out.minDecimals = lastZero;
  out.maxDecimals = count;
  return true;
}

// Expects fracPart already rounded to the pattern's maximum; here zeros are dropped or added but
// no digit is rounded. 1.5 under "0.0#" arrives as "1" and "50" and leaves as "1.5".
std::string ApplyPattern(bool negative, std::string intPart, std::string fracPart, const CustomPattern& p) {
  while (static_cast<int>(fracPart.size()) > p.minDecimals && !fracPart.empty() && fracPart.back() == '0')
    fracPart.pop_back();
  while (static_cast<int>(fracPart.size()) < p.minDecimals) fracPart += '0';
  // Leading zeros beyond the pattern's own go; "#" patterns show nothing for a zero integer part.
  size_t firstNonZero = intPart.find_first_not_of('0');
  // All leading zeros go, then minInt puts back what the pattern demands: 7 under "00" gives "07",
  // and 0.5 under "#.##" gives ".5".
  intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
  if (static_cast<int>(intPart.size()) < p.minInt)
    intPart.insert(0, static_cast<size_t>(p.minInt) - intPart.size(), '0');
  std::string body = intPart;
  if (!fracPart.empty()) {
    body += '.';
    body += fracPart;
  }
  if (body.empty()) body.push_back('0');  // a value of zero under an all-'#' pattern still shows something
  return WithSign(negative, body);
}

std::string PatternOfDouble(double v, const CustomPattern& p) {
  if (!std::isfinite(v)) return NonFinite(v);
  std::string intPart, fracPart;
  FixedRound(std::fabs(v), p.maxDecimals, intPart, fracPart);
  return ApplyPattern(std::signbit(v), intPart, fracPart, p);
}

[[noreturn]] void BadFormat(std::string_view format) {
  throw FormatError("format \"" + std::string(format) + "\" is not supported");
}

// The digits after a standard format letter ("G3" -> 3); -1 when absent; throws when not digits.
int Precision(std::string_view format) {
  if (format.size() == 1) return -1;
  int n = 0;
  const auto r = std::from_chars(format.data() + 1, format.data() + format.size(), n);
  // The number must run to the end of the format, so "G3x" is refused, as are values above 99.
  if (r.ec != std::errc() || r.ptr != format.data() + format.size() || n > 99) BadFormat(format);
  return n;
}

// Takes sign and magnitude apart so that the full range of both int64_t and uint64_t passes
// through one path.
std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view format) {
  std::string digits = std::to_string(magnitude);
  if (format.empty()) return WithSign(negative, digits);
  const char letter = format[0];
  if (letter == 'D' || letter == 'd') {
    const int n = Precision(format);
    if (static_cast<int>(digits.size()) < n) digits.insert(0, static_cast<size_t>(n) - digits.size(), '0');
    return WithSign(negative, digits);
  }
  if (letter == 'G' || letter == 'g') {
    const int n = Precision(format);
    // With enough digits allowed, the integer is shown in full and skips the conversion to double.
    if (n <= 0 || static_cast<size_t>(n) >= digits.size()) return WithSign(negative, digits);
    const double v = static_cast<double>(magnitude);
    // The same n sets both the rounding and the switch to exponent form: 1234 under "G3" gives
    // "1.23E+03".
    return WithSign(negative, Layout(RoundSignificant(v, n), n, letter == 'G' ? 'E' : 'e'));
  }
  if (letter == 'F' || letter == 'f') {
    const int n = Precision(format);
    if (n != 0) {
      digits += '.';
      digits.append(static_cast<size_t>(n < 0 ? 2 : n), '0');
    }
    return WithSign(negative, digits);
  }
  CustomPattern p;
  if (!ParsePattern(format, p)) BadFormat(format);
  // An integer has no decimals of its own; ApplyPattern adds the zeros the pattern demands, so 5
  // under "0.00" gives "5.00".
  return ApplyPattern(negative, digits, "", p);
}

// isFloat matters for the shortest text alone; the other formats round the widened value, which
// equals the float exactly. 'D' is not a case here and ends in BadFormat through ParsePattern.
std::string FormatReal(double v, bool isFloat, std::string_view format) {
  if (format.empty()) return ShortestText(v, isFloat);
  const char letter = format[0];
  if (letter == 'G' || letter == 'g') {
    const int n = Precision(format);
    if (n <= 0) return ShortestText(v, isFloat);
    return Format::General(v, n, letter == 'G' ? 'E' : 'e');
  }
  if (letter == 'F' || letter == 'f') {
    const int n = Precision(format);
    CustomPattern p;
    p.minInt = 1;
    // Equal minimum and maximum keep the trailing zeros, so 1.5 under "F" shows as "1.50".
    p.minDecimals = p.maxDecimals = n < 0 ? 2 : n;
    return PatternOfDouble(v, p);
  }
  CustomPattern p;
  if (!ParsePattern(format, p)) BadFormat(format);
  return PatternOfDouble(v, p);
}

}  // namespace

std::string Format::General(double value, int precision, char exponentChar) {
  if (!std::isfinite(value)) return NonFinite(value);
  // Zero must leave before RoundSignificant, which takes the logarithm of its argument.
  if (value == 0) return "0";
  if (precision <= 0) return ShortestText(value, false);
  return WithSign(std::signbit(value), Layout(RoundSignificant(std::fabs(value), precision), precision, exponentChar));
}

std::string Format::Pattern(double value, std::string_view pattern) {
  CustomPattern p;
  if (!ParsePattern(pattern, p)) BadFormat(pattern);
  return PatternOfDouble(value, p);
}

std::string Format::Value(const FormatValue& value, std::string_view format) {
  switch (value.kind()) {
    case FormatValue::Kind::Int: {
      const int64_t i = value.asInt();
      // Negates in unsigned arithmetic, because the lowest int64_t has no positive counterpart and
      // -i would overflow; here it correctly yields 2^63.
      const uint64_t magnitude = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
      return FormatInteger(i < 0, magnitude, format);
    }
    case FormatValue::Kind::UInt:
      return FormatInteger(false, value.asUInt(), format);
    case FormatValue::Kind::Float:
      return FormatReal(value.asDouble(), true, format);
    case FormatValue::Kind::Double:
      return FormatReal(value.asDouble(), false, format);
    case FormatValue::Kind::Bool:
      return value.asBool() ? "True" : "False";
    case FormatValue::Kind::String:
      return value.asString();
  }
  return {};
}

std::string Format::Composite(std::string_view pattern, const std::vector<FormatValue>& values) {
  std::string out;
  out.reserve(pattern.size() + 16 * values.size());
  const size_t n = pattern.size();
  size_t i = 0;
  // Always throws, so the code after each call may rely on the check having passed. It reports i,
  // which stays at the opening brace while j walks through the item.
  auto malformed = [&](const char* why) {
    throw FormatError(std::string(why) + " at position " + std::to_string(i) + " of \"" + std::string(pattern) + "\"");
  };
  while (i < n) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      malformed("unmatched '}'");
    }
    if (c != '{') {
      const size_t next = pattern.find_first_of("{}", i);
      const size_t end = next == std::string_view::npos ? n : next;
      out.append(pattern.substr(i, end - i));
      i = end;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A format item.
    const size_t start = i;
    size_t j = i + 1;
    size_t index = 0;
    bool any = false;
    while (j < n && pattern[j] >= '0' && pattern[j] <= '9') {
      index = index * 10 + static_cast<size_t>(pattern[j] - '0');
      // Checked after each digit, so a long run of digits is refused before the index can
      // overflow. The width below is guarded the same way.
      if (index > 1'000'000) malformed("format item index too large");
      any = true;
      ++j;
    }
    if (!any) malformed("format item without an index");
    while (j < n && pattern[j] == ' ') ++j;
    int width = 0;
    if (j < n && pattern[j] == ',') {
      ++j;
      while (j < n && pattern[j] == ' ') ++j;
      bool left = false;
      if (j < n && pattern[j] == '-') {
        left = true;
        ++j;
      }
      bool digits = false;
      while (j < n && pattern[j] >= '0' && pattern[j] <= '9') {
        width = width * 10 + (pattern[j] - '0');
        if (width > 10'000) malformed("format item width too large");
        digits = true;
        ++j;
      }
      if (!digits) malformed("format item width without digits");
      if (left) width = -width;
      while (j < n && pattern[j] == ' ') ++j;
    }
    std::string_view itemFormat;
    if (j < n && pattern[j] == ':') {
      // The first '}' ends the item, so a format cannot contain a closing brace, not even a
      // doubled one.
      const size_t close = pattern.find('}', j + 1);
      if (close == std::string_view::npos) {
        i = start;
        malformed("unterminated format item");
      }
      itemFormat = pattern.substr(j + 1, close - j - 1);
      if (itemFormat.find('{') != std::string_view::npos) malformed("'{' inside a format item");
      j = close;
    }
    if (j >= n || pattern[j] != '}') {
      i = start;
      malformed("malformed format item");
    }
    if (index >= values.size()) {
      throw FormatError("format item {" + std::to_string(index) + "} has no value (" + std::to_string(values.size()) +
                        " given) in \"" + std::string(pattern) + "\"");
    }
    // For "{0,-5:0.0}" and 2.25, Value gives "2.2" (22.5 is a tie and goes to even), and the
    // padding below adds two spaces on the right.
    std::string text = Value(values[index], itemFormat);
    // The width counts characters, not UTF-8 bytes, so Chinese texts line up too.
    const size_t w = static_cast<size_t>(std::abs(width));
    size_t chars = 0;
    // Adds one for each byte that is not a UTF-8 continuation byte (10xxxxxx): "升级" has six bytes
    // but counts as 2.
    for (const char ch : text) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    if (chars < w) {
      if (width > 0) text.insert(0, w - chars, ' ');
      else text.append(w - chars, ' ');
    }
    out += text;
    // Scanning resumes after the closing brace in the pattern, not in the output, so braces inside
    // an inserted value are left as they are.
    i = j + 1;
  }
  return out;
}
