#include "foundation/tables/FarmTbl.h"

#include "foundation/TableManager.h"

const FarmConfig* FarmTbl::GetConfig(int32_t type, int32_t lv) const {
  return GetConfig([type, lv](const FarmConfig& r) { return r.farmType == type && r.farmLevel == lv; });
}

const FarmConfig* FarmTbl::GetFarmByTypeAndLv(int32_t type, int32_t lv) {
  const auto* tbl = TableManager::GetTable<FarmTbl>();
  return tbl ? tbl->GetConfig(type, lv) : nullptr;
}
