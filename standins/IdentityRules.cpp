/*
 * Judges a name and an identity number by form alone, without any lookup. Check runs its tests in
 * a fixed order and stops at the first failure, because the later steps do arithmetic on
 * characters that the earlier ones have proved to be digits. "Today" is the local date of the time
 * passed in.
 */
#include "standins/IdentityRules.h"

#include <ctime>

namespace standins {
namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Does no checks of its own: the range must lie inside s and hold digits only.
int Num(const std::string& s, size_t pos, size_t n) {
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) v = v * 10 + (s[i] - '0');
  return v;
}
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, since it indexes the table.
int DaysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}
std::tm LocalDate(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

// Needs 17 digits. For sixteen zeros and a final 1 the sum is 1 * 2 = 2, and map[2] gives 'X'.
char IdentityRules::CheckCharacter(const std::string& first17) {
  static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static const char map[] = "10X98765432";
  int sum = 0;
  for (int i = 0; i < 17; ++i) sum += (first17[static_cast<size_t>(i)] - '0') * weights[i];
  return map[sum % 11];
}

int IdentityRules::AgeOf(const std::string& idCard, std::chrono::system_clock::time_point now) {
  if (idCard.size() < 14) return 0;
  const int y = Num(idCard, 6, 4), m = Num(idCard, 10, 2), d = Num(idCard, 12, 2);
  const std::tm today = LocalDate(now);
  const int ty = today.tm_year + 1900, tm = today.tm_mon + 1, td = today.tm_mday;
  int age = ty - y;
  // Born 2010-06-15, a person is 13 on 2024-06-14 and 14 the day after. A 29 February birthday
  // counts from 1 March in common years.
  if (tm < m || (tm == m && td < d)) --age;
  return age < 0 ? 0 : age;
}

IdentityRules::Verdict IdentityRules::Check(const std::string& realName, const std::string& idCard,
                                            std::chrono::system_clock::time_point now) {
  Verdict v;
  if (realName.empty()) {
    v.reason = "empty name";
    return v;
  }
  // Read as unsigned so that the bytes of UTF-8 names, 0x80 and up, are not negative and taken for
  // control characters.
  for (unsigned char c : realName) {
    if (c < 0x20 || c == 0x7f) {
      v.reason = "control character in the name";
      return v;
    }
  }
  if (idCard.size() != 18) {
    v.reason = "the number must have 18 characters";
    return v;
  }
  for (size_t i = 0; i < 17; ++i) {
    if (!IsDigit(idCard[i])) {
      v.reason = "the first 17 characters must be digits";
      return v;
    }
  }
  const char last = idCard[17] == 'x' ? 'X' : idCard[17];
  if (last != CheckCharacter(idCard.substr(0, 17))) {
    v.reason = "wrong check character";
    return v;
  }
  const int y = Num(idCard, 6, 4), m = Num(idCard, 10, 2), d = Num(idCard, 12, 2);
  // The month is tested before DaysIn uses it as an index.
  if (y < 1900 || m < 1 || m > 12 || d < 1 || d > DaysIn(y, m)) {
    v.reason = "no such birth date";
    return v;
  }
  const std::tm today = LocalDate(now);
  // Dates become yyyymmdd numbers, such as 20240614, which compare in calendar order; a birth date
  // of today still passes.
  const int todayKey = (today.tm_year + 1900) * 10000 + (today.tm_mon + 1) * 100 + today.tm_mday;
  if (y * 10000 + m * 100 + d > todayKey) {
    v.reason = "birth date in the future";
    return v;
  }
  v.valid = true;
  v.age = AgeOf(idCard, now);
  v.pending = idCard.compare(14, 3, "000") == 0;
  return v;
}

}  // namespace standins
