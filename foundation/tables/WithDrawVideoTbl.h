#pragma once
// Tiers of the daily withdraw-video progress.
// Asset "WithDrawVideo" in Config/ and Config_Audit/: a JSON array of WithDrawVideoConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct WithDrawVideoConfig {
  int32_t id = 0;
  float amount = 0.0f;
  float randomRatioMin = 0.0f;
  float randomRatioMax = 0.0f;
  int32_t number = 0;
};
JSON_RECORD(WithDrawVideoConfig, id, amount, randomRatioMin, randomRatioMax, number)

class WithDrawVideoTbl : public TableClass<WithDrawVideoConfig> {
 public:
  static constexpr const char* kClassName = "WithDrawVideoTbl";
};
