#include "foundation/Config.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "common/Log.h"
#include "foundation/Errors.h"
#include "foundation/TableManager.h"
#include "foundation/tables/ConfigTbl.h"

namespace {

// The value text of key, or nullptr. Uses the table's own lookup: a missing key is the caller's
// business (default or error), not a lookup failure worth a log line.
const std::string* Find(const std::string& key) {
  const ConfigTbl* tbl = TableManager::GetTable<ConfigTbl>();
  if (!tbl) return nullptr;
  const ConfigConfig* c = tbl->GetConfig(key);
  return c ? &c->value : nullptr;
}

const std::string& Require(const std::string& key) {
  if (const std::string* v = Find(key)) return *v;
  const std::string message = "不存在的配置,key:" + key;
  eng::Log::Error(message);
  throw KeyNotFoundError(message);
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text without surrounding blanks.
std::string_view Trim(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return std::string_view(text).substr(b, e - b);
}

// The trimmed text with a leading '+' dropped (from_chars takes '-' but not '+'); empty when a second
// sign follows the '+'.
std::string_view Unsigned(const std::string& text) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return {};
  }
  return s;
}

[[noreturn]] void NotA(const char* type, const std::string& key, const std::string& text) {
  throw FormatError("setting " + key + ": \"" + text + "\" is not " + type);
}

}  // namespace

int32_t Config::ToInt(const std::string& key, const std::string& text) {
  const std::string_view s = Unsigned(text);
  if (s.empty()) NotA("an integer", key, text);
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) NotA("an integer", key, text);
  return v;
}

float Config::ToFloat(const std::string& key, const std::string& text) {
  const std::string_view s = Unsigned(text);
  if (s.empty()) NotA("a number", key, text);
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Infinity and NaN are no balance values; a typo such as "inf" must not reach the game's arithmetic.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) NotA("a number", key, text);
  return v;
}

std::vector<int32_t> Config::ToIntList(const std::string& key, const std::string& text,
                                       std::optional<int32_t> badPiece) {
  std::vector<int32_t> out;
  if (text.empty()) return out;
  // Every comma splits, so "3,5," has an empty third piece: a table fault that is reported like any
  // other instead of vanishing (a stream reader would drop it silently).
  for (size_t begin = 0;;) {
    const size_t comma = text.find(',', begin);
    const std::string piece = text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
    try {
      out.push_back(ToInt(key, piece));
    } catch (const FormatError& e) {
      eng::Log::Error(e.what());
      if (badPiece) out.push_back(*badPiece);
    }
    if (comma == std::string::npos) return out;
    begin = comma + 1;
  }
}

template <>
int32_t Config::Get<int32_t>(const std::string& key) {
  return ToInt(key, Require(key));
}
template <>
float Config::Get<float>(const std::string& key) {
  return ToFloat(key, Require(key));
}
template <>
std::string Config::Get<std::string>(const std::string& key) {
  return Require(key);
}
template <>
int32_t Config::Get<int32_t>(const std::string& key, const int32_t& defaultValue) {
  const std::string* v = Find(key);
  return v ? ToInt(key, *v) : defaultValue;
}
template <>
float Config::Get<float>(const std::string& key, const float& defaultValue) {
  const std::string* v = Find(key);
  return v ? ToFloat(key, *v) : defaultValue;
}
template <>
std::string Config::Get<std::string>(const std::string& key, const std::string& defaultValue) {
  const std::string* v = Find(key);
  return v ? *v : defaultValue;
}
