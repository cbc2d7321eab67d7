#pragma once
// Deployment settings: keys, service addresses and time-outs of one installation. Read at start from
// assets/deploy.json, then from a file given with --deploy, then from <prefix><KEY> environment
// variables (tests), the prefix given by the program. Values are never logged.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Deploy {
 public:
  // Loads assets/deploy.json under the resource root, then overrideFile if given. Returns false (and
  // logs which file) when a file cannot be read or parsed; earlier values stay.
  static bool Load(const std::string& overrideFile = "");
  static bool Merge(const nlohmann::json& values);

  static std::string String(const std::string& key, const std::string& fallback = "");
  // The value as given: an environment variable's text as a JSON string; nothing when the key is
  // not set anywhere. For checking values before they are used.
  static std::optional<nlohmann::json> Value(const std::string& key);
  static int32_t Int(const std::string& key, int32_t fallback = 0);
  static void Set(const std::string& key, nlohmann::json value);  // tests and wiring
  // Environment variables named prefix + the key in upper case ("APP_DEPLOY_" and "ServerUrl" read
  // APP_DEPLOY_SERVERURL) win over the files. With no prefix the environment is not read.
  static void SetEnvironmentPrefix(const std::string& prefix);

  // The keys every part of the game shares.
  static std::string NetworkKey() { return String("NetworkKey"); }
  static std::string SaveKey() { return String("SaveKey"); }
};

}  // namespace eng
