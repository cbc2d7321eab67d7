#pragma once
// One row per farm kind: what unlocking it costs and which animal it holds.
// Asset "FarmActive" in Config/ and Config_Audit/: a JSON array of FarmActiveConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct FarmActiveConfig {
  int32_t farmType = 0;
  float farmCost = 0.0f;
  int32_t ActiveTime = 0;
  std::string farmName;
  std::string aniRes;
};
JSON_RECORD(FarmActiveConfig, farmType, farmCost, ActiveTime, farmName, aniRes)

class FarmActiveTbl : public TableClass<FarmActiveConfig> {
 public:
  static constexpr const char* kClassName = "FarmActiveTbl";

  using TableClass::GetConfig;
  // First record whose farmType equals id.
  const FarmActiveConfig* GetConfig(int32_t id) const override;

  // What unlocking a farm kind costs and how many seconds its activation takes, from the loaded
  // table; 0 without the table or the row.
  static float FarmActiveCost(int32_t type);
  static float FarmActiveTime(int32_t type);
};
