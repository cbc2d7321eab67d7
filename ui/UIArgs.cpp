/*
 * Turns loosely typed screen arguments into text or numbers by trying one stored type after
 * another. The pointer form of any_cast answers null on a mismatch instead of throwing, so an
 * unlisted type falls through to the empty result.
 */
#include "ui/UIArgs.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

template <typename F>
std::string Shortest(F v) {
  char buf[64];
  // Without a precision to_chars writes the fewest digits that read back to the same value: 0.1f
  // gives "0.1" and 2.0 gives "2".
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string UIArgText(const std::any& value) {
  if (!value.has_value()) return {};
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  // A string literal put into an any is stored as const char*, not std::string; a null pointer
  // gives "".
  if (const auto* s = std::any_cast<const char*>(&value)) return *s ? *s : "";
  if (const auto* s = std::any_cast<std::string_view>(&value)) return std::string(*s);
  if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
  if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
  if (const auto* i = std::any_cast<long>(&value)) return std::to_string(*i);
  if (const auto* i = std::any_cast<long long>(&value)) return std::to_string(*i);
  if (const auto* i = std::any_cast<unsigned>(&value)) return std::to_string(*i);
  if (const auto* i = std::any_cast<unsigned long>(&value)) return std::to_string(*i);
  if (const auto* f = std::any_cast<float>(&value)) return Shortest(*f);
  if (const auto* d = std::any_cast<double>(&value)) return Shortest(*d);
  return {};
}

// Booleans and numeric strings such as "5" are not converted and give nothing.
std::optional<double> UIArgNumber(const std::any& value) {
  if (const auto* i = std::any_cast<int>(&value)) return *i;
  // A double holds whole numbers exactly up to 2^53; larger ones may be rounded.
  if (const auto* i = std::any_cast<long>(&value)) return static_cast<double>(*i);
  if (const auto* i = std::any_cast<long long>(&value)) return static_cast<double>(*i);
  if (const auto* i = std::any_cast<unsigned>(&value)) return *i;
  if (const auto* i = std::any_cast<unsigned long>(&value)) return static_cast<double>(*i);
  if (const auto* f = std::any_cast<float>(&value)) return *f;
  if (const auto* d = std::any_cast<double>(&value)) return *d;
  return std::nullopt;
}
