#pragma once
// The player's store: its level and the goods value waiting for the vehicles.
#include <cstdint>

#include "foundation/JsonRecord.h"

struct StoreData {
  int32_t lv = 1;
  double storeValue = 0.0;  // between 0 and the level's storage limit
};
JSON_RECORD(StoreData, lv, storeValue)
