#pragma once
// New-player withdrawal tiers (loaded like every table; no feature reads it yet).
// Asset "WithDrawNewPlayer" in Config/ and Config_Audit/: a JSON array of WithDrawNewPlayerConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct WithDrawNewPlayerConfig {
  int32_t id = 0;
  int32_t unlockLevel = 0;
  float amount = 0.0f;
  float randomRatioMin = 0.0f;
  float randomRatioMax = 0.0f;
  int32_t withDrawCoin = 0;
};
JSON_RECORD(WithDrawNewPlayerConfig, id, unlockLevel, amount, randomRatioMin, randomRatioMax, withDrawCoin)

class WithDrawNewPlayerTbl : public TableClass<WithDrawNewPlayerConfig> {
 public:
  static constexpr const char* kClassName = "WithDrawNewPlayerTbl";

  using TableClass::GetConfig;
  // First record whose id equals id.
  const WithDrawNewPlayerConfig* GetConfig(int32_t id) const override;
};
