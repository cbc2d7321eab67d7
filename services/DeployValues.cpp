#include "services/DeployValues.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "common/Deploy.h"

namespace {

std::string KeyFault(const char* key) {
  const std::optional<nlohmann::json> v = eng::Deploy::Value(key);
  const size_t n = v && v->is_string() ? v->get<std::string>().size() : 0;
  if (n == 16 || n == 24 || n == 32) return {};
  return std::string("deployment setting ") + key + " is not usable: it must be a text of 16, 24 or 32 characters";
}

// A whole number of seconds, from a JSON number or (from the environment) its text.
std::optional<double> Seconds(const nlohmann::json& v) {
  if (v.is_number()) return v.get<double>();
  if (!v.is_string()) return std::nullopt;
  const std::string text = v.get<std::string>();
  long long n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<double>(n);
}

std::string TimeoutFault(const char* key) {
  const std::optional<nlohmann::json> v = eng::Deploy::Value(key);
  if (!v) return {};  // the game's default stands
  const std::optional<double> s = Seconds(*v);
  if (s && *s >= 1 && *s <= DeployValues::kMaxTimeoutSeconds && std::trunc(*s) == *s) return {};
  return std::string("deployment setting ") + key + " is not usable: it must be a whole number of seconds from 1 to " +
         std::to_string(DeployValues::kMaxTimeoutSeconds);
}

}  // namespace

std::string DeployValues::Unusable() {
  for (const char* key : {"NetworkKey", "SaveKey"})
    if (std::string why = KeyFault(key); !why.empty()) return why;
  for (const char* key : {"GameServerTimeout", "RealNameTimeout", "RiskTimeout", "DownloadTimeout"})
    if (std::string why = TimeoutFault(key); !why.empty()) return why;
  return {};
}
