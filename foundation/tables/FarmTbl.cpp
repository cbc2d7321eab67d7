/*
 * Finds a row by kind and level together, since rows can share either one.
 */
#include "foundation/tables/FarmTbl.h"

const FarmConfig* FarmTbl::GetConfig(int32_t type, int32_t lv) const {
  return GetConfig([type, lv](const FarmConfig& r) { return r.farmType == type && r.farmLevel == lv; });
}
