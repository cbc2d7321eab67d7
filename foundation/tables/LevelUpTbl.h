#pragma once
// One row per player level.
// Asset "LevelUp" in Config/ and Config_Audit/: a JSON array of LevelUpConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct LevelUpConfig {
  int32_t Level = 0;
  float LevelUpExp = 0.0f;
  int32_t FarmType = 0;
  float RewardNum = 0.0f;
  float EggReward = 0.0f;
  int32_t AdProp1 = 0;
  int32_t AdProp2 = 0;
};
JSON_RECORD(LevelUpConfig, Level, LevelUpExp, FarmType, RewardNum, EggReward, AdProp1, AdProp2)

class LevelUpTbl : public TableClass<LevelUpConfig> {
 public:
  static constexpr const char* kClassName = "LevelUpTbl";

  using TableClass::GetConfig;
  // First record whose Level equals id.
  const LevelUpConfig* GetConfig(int32_t id) const override;
};
