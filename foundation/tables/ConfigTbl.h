#pragma once
// Key/value settings, read through Config::Get.
// Asset "Config" in Config/ and Config_Audit/: a JSON array of ConfigConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct ConfigConfig {
  std::string key;
  std::string value;
  std::string desc;
};
JSON_RECORD(ConfigConfig, key, value, desc)

class ConfigTbl : public TableClass<ConfigConfig> {
 public:
  static constexpr const char* kClassName = "ConfigTbl";

  using TableClass::GetConfig;
  // First record whose key equals id (case-sensitive).
  const ConfigConfig* GetConfig(const std::string& id) const override;
};
