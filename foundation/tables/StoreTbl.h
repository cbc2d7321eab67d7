#pragma once
// One row per store level.
// Asset "Store" in Config/ and Config_Audit/: a JSON array of StoreConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct StoreConfig {
  int32_t ID = 0;
  float storageLimit = 0.0f;
  float speed = 0.0f;
  float perIncome = 0.0f;
  float cost = 0.0f;
  std::string planeRes;
};
JSON_RECORD(StoreConfig, ID, storageLimit, speed, perIncome, cost, planeRes)

class StoreTbl : public TableClass<StoreConfig> {
 public:
  static constexpr const char* kClassName = "StoreTbl";

  using TableClass::GetConfig;
  // First record whose ID equals id.
  const StoreConfig* GetConfig(int32_t id) const override;
};
