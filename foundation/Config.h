#pragma once
// Typed lookup of the named settings in ConfigTbl: Config::Get<int32_t>("ADCD", 3).
//   - key missing, default given: the default (nothing logged);
//   - key missing, no default: logs "不存在的配置,key:<key>" and throws KeyNotFoundError;
//   - value that does not convert to T: throws FormatError (the default is not used).
// T is int32_t (decimal integer, optional sign, blanks around it), float (decimal text with "."),
// or std::string (the text unchanged).
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class Config {
 public:
  // The three supported types are specialised below (defined in Config.cpp); these bodies exist only
  // to turn any other type into a compile-time error instead of a link error.
  template <typename T>
  static T Get(const std::string& /*key*/) {
    static_assert(kSupported<T>, "Config::Get reads int32_t, float or std::string");
    return T{};
  }
  template <typename T>
  static T Get(const std::string& /*key*/, const T& defaultValue) {
    static_assert(kSupported<T>, "Config::Get reads int32_t, float or std::string");
    return defaultValue;
  }
  // Get("RouletteAdCountList", "4,7,10") without naming the type reads a string.
  static std::string Get(const std::string& key, const char* defaultValue);

  // The conversions Get uses, exposed for their own tests and for callers with text in hand.
  static int32_t ToInt(const std::string& key, const std::string& text);
  static float ToFloat(const std::string& key, const std::string& text);
  // A comma list ("4,7,10"; "" is empty) split at every comma and read piece by piece as ToInt does.
  // A piece that does not convert (an empty one included) is a table fault the game plays on
  // through: it is logged (the message names key) and read as badPiece, or left out when badPiece
  // is empty. Lists whose positions mean something (one entry per withdrawal) pass a value so that
  // later entries keep their place.
  static std::vector<int32_t> ToIntList(const std::string& key, const std::string& text,
                                        std::optional<int32_t> badPiece);

 private:
  template <typename T>
  static constexpr bool kSupported =
      std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;
};

template <>
int32_t Config::Get<int32_t>(const std::string& key);
template <>
float Config::Get<float>(const std::string& key);
template <>
std::string Config::Get<std::string>(const std::string& key);
template <>
int32_t Config::Get<int32_t>(const std::string& key, const int32_t& defaultValue);
template <>
float Config::Get<float>(const std::string& key, const float& defaultValue);
template <>
std::string Config::Get<std::string>(const std::string& key, const std::string& defaultValue);

inline std::string Config::Get(const std::string& key, const char* defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}
