#pragma once
// The game's one composite formatter. Every text with placeholders goes through it: localised texts
// ("{0}/{1}", "Lv.{0}升级"), countdowns ("{0:00}:{1:00}"), cash amounts ("{0:0.00}") and the
// abbreviated numbers (general format with three significant digits).
//
// Format items: "{index[,width][:format]}"; "{{" and "}}" are literal braces. A negative width pads on
// the right. Formats understood:
//   (none)     int/long as digits; float/double as the shortest text that reads back to the same value
//              (plain digits unless the exponent is 15 or more or -5 or less: "1.5E+15", "1E-05");
//              bool as True/False; string as is.
//   Gn / gn    general with n significant digits: trailing zeros dropped, exponent form ("1E+03")
//              once the rounded value reaches 10^n, or for values below 0.0001. G or G0 is the default above.
//   Fn / fn    fixed with n decimals (F alone: 2).
//   Dn / dn    integers only: at least n digits.
//   0 # .      custom pattern such as "00" (at least two integer digits) or "0.00" / "0.0#" (two
//              decimals, '#' ones dropped when zero).
// A string value ignores its format. Numbers are rounded on their exact binary value, ties to even, so
// that 2.5 shows as 2 and 0.125 with two decimals as 0.12. A rounded result of zero never shows a minus
// sign. An item whose index has no value, a malformed item and an unknown format raise FormatError.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One value handed to the formatter. Keeps whether a number was a float or a double, because their
// default text differs (0.1f shows as 0.1, not as the digits of its double widening).
class FormatValue {
 public:
  enum class Kind { Int, UInt, Float, Double, Bool, String };

  template <std::signed_integral T>
  requires(!std::same_as<T, char>) FormatValue(T v) : kind_(Kind::Int), i_(static_cast<int64_t>(v)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatValue(T v)
      : kind_(Kind::UInt), u_(static_cast<uint64_t>(v)) {}
  FormatValue(bool v) : kind_(Kind::Bool), b_(v) {}
  FormatValue(char c) : kind_(Kind::String), s_(1, c) {}
  FormatValue(float v) : kind_(Kind::Float), d_(v) {}
  FormatValue(double v) : kind_(Kind::Double), d_(v) {}
  FormatValue(std::string v) : kind_(Kind::String), s_(std::move(v)) {}
  FormatValue(std::string_view v) : kind_(Kind::String), s_(v) {}
  FormatValue(const char* v) : kind_(Kind::String), s_(v ? v : "") {}

  Kind kind() const { return kind_; }
  int64_t asInt() const { return i_; }
  uint64_t asUInt() const { return u_; }
  double asDouble() const { return d_; }  // a float is held widened (exactly)
  bool asBool() const { return b_; }
  const std::string& asString() const { return s_; }

 private:
  Kind kind_;
  union {
    int64_t i_ = 0;
    uint64_t u_;
    double d_;
    bool b_;
  };
  std::string s_;
};

class Format {
 public:
  // Replaces the format items of pattern by the values. Throws FormatError as described above.
  static std::string Composite(std::string_view pattern, const std::vector<FormatValue>& values);
  template <typename... A>
  static std::string Composite(std::string_view pattern, const A&... values) {
    return Composite(pattern, std::vector<FormatValue>{FormatValue(values)...});
  }

  // One value as a format item with that format would show it ("" = the default text).
  static std::string Value(const FormatValue& value, std::string_view format = {});

  // General format with `precision` significant digits (see above); 'E' or 'e' in exponent form.
  static std::string General(double value, int precision, char exponentChar = 'E');
  // Custom pattern of '0', '#' and one '.', e.g. "0", "00", "0.00".
  static std::string Pattern(double value, std::string_view pattern);
};
