#pragma once
// One row per farm kind and farm level.
// Asset "Farm" in Config/ and Config_Audit/: a JSON array of FarmConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct FarmConfig {
  int32_t farmType = 0;
  int32_t farmLevel = 0;
  int32_t animalNum = 0;
  int32_t animalStarNum = 0;
  float inCome = 0.0f;
  float aniSpeedUp = 0.0f;
  float farmCost = 0.0f;
  int32_t EggTime = 0;
};
JSON_RECORD(FarmConfig, farmType, farmLevel, animalNum, animalStarNum, inCome, aniSpeedUp, farmCost, EggTime)

class FarmTbl : public TableClass<FarmConfig> {
 public:
  static constexpr const char* kClassName = "FarmTbl";

  using TableClass::GetConfig;
  // The row of one farm kind at one farm level; both must match (nullptr past the last level).
  const FarmConfig* GetConfig(int32_t type, int32_t lv) const;
  // The same row of the loaded table; nullptr without the table or the row.
  static const FarmConfig* GetFarmByTypeAndLv(int32_t type, int32_t lv);
};
