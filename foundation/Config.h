#pragma once
// Typed lookup of the named settings in ConfigTbl: Config::Get<int32_t>("ADCD", 3).
//   - key missing, default given: the default (nothing logged);
//   - key missing, no default: logs "不存在的配置,key:<key>" and throws KeyNotFoundError;
//   - value that does not convert to T: throws FormatError (the default is not used).
// T is int32_t (decimal integer, optional sign, blanks around it), float (decimal text with "."),
// or std::string (the text unchanged).
#include <cstdint>
#include <string>

class Config {
 public:
  template <typename T>
  static T Get(const std::string& key);
  template <typename T>
  static T Get(const std::string& key, const T& defaultValue);

  // The conversions Get uses, exposed for their own tests and for callers with text in hand.
  static int32_t ToInt(const std::string& key, const std::string& text);
  static float ToFloat(const std::string& key, const std::string& text);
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
