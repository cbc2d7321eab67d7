/*
 * Keeps the installation's settings in one shared JSON object and answers typed lookups from it.
 * Load() merges the files in order, so a later value replaces an earlier one under the same key.
 * The getters ask the environment first at each call, so a variable also wins over Set().
 */
#include "common/Deploy.h"

#include <cctype>
#include <cstdlib>

#include "common/Log.h"
#include "common/Resources.h"

namespace eng {
namespace {
nlohmann::json& Values() {
  static nlohmann::json values = nlohmann::json::object();
  return values;
}

bool MergeText(const std::string& text, const std::string& origin) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check catches together with arrays and bare values.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("deployment settings: " + origin + " is not a JSON object");
    return false;
  }
  return Deploy::Merge(parsed);
}

std::string& EnvPrefix() {
  static std::string prefix;
  return prefix;
}

const char* FromEnvironment(const std::string& key) {
  if (EnvPrefix().empty()) return nullptr;
  std::string name = EnvPrefix();
  // The cast to unsigned char matters: toupper is undefined for negative char values.
  for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return std::getenv(name.c_str());
}
}  // namespace

bool Deploy::Load(const std::string& overrideFile) {
  bool ok = true;
  if (auto text = Resources::LoadText("deploy.json")) {
    ok = MergeText(*text, Resources::PathOf("deploy.json")) && ok;
  } else {
    Log::Error("deployment settings: cannot read " + Resources::PathOf("deploy.json"));
    ok = false;
  }
  if (!overrideFile.empty()) {
    if (auto text = Resources::ReadFile(overrideFile)) {
      // The merge stands left of &&, so the override still applies when deploy.json failed.
      ok = MergeText(*text, overrideFile) && ok;
    } else {
      Log::Error("deployment settings: cannot read " + overrideFile);
      ok = false;
    }
  }
  return ok;
}

bool Deploy::Merge(const nlohmann::json& values) {
  if (!values.is_object()) return false;
  // Replaces whole top-level values: {"a":{"x":1}} followed by {"a":{"y":2}} leaves only y under
  // a.
  for (const auto& [k, v] : values.items()) Values()[k] = v;
  return true;
}

std::string Deploy::String(const std::string& key, const std::string& fallback) {
  if (const char* env = FromEnvironment(key)) return env;
  const auto it = Values().find(key);
  if (it == Values().end()) return fallback;
  // Other types come back as JSON text, so 5 gives "5" and true gives "true".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::optional<nlohmann::json> Deploy::Value(const std::string& key) {
  if (const char* env = FromEnvironment(key)) return nlohmann::json(env);
  const auto it = Values().find(key);
  if (it == Values().end()) return std::nullopt;
  return *it;
}

int32_t Deploy::Int(const std::string& key, int32_t fallback) {
  if (const char* env = FromEnvironment(key)) return std::atoi(env);
  const auto it = Values().find(key);
  // A number written in quotes in a file counts as a string here and gives the fallback.
  if (it == Values().end() || !it->is_number()) return fallback;
  return it->get<int32_t>();
}

void Deploy::Set(const std::string& key, nlohmann::json value) { Values()[key] = std::move(value); }

void Deploy::SetEnvironmentPrefix(const std::string& prefix) { EnvPrefix() = prefix; }

}  // namespace eng
