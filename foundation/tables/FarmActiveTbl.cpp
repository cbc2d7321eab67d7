#include "foundation/tables/FarmActiveTbl.h"

#include "foundation/TableManager.h"

namespace {

const FarmActiveConfig* LoadedRow(int32_t type) {
  const auto* tbl = TableManager::GetTable<FarmActiveTbl>();
  return tbl ? tbl->GetConfig(type) : nullptr;
}

}  // namespace

const FarmActiveConfig* FarmActiveTbl::GetConfig(int32_t id) const {
  return GetConfig([id](const FarmActiveConfig& r) { return r.farmType == id; });
}

float FarmActiveTbl::FarmActiveCost(int32_t type) {
  const FarmActiveConfig* row = LoadedRow(type);
  return row ? row->farmCost : 0.0f;
}

float FarmActiveTbl::FarmActiveTime(int32_t type) {
  const FarmActiveConfig* row = LoadedRow(type);
  return row ? static_cast<float>(row->ActiveTime) : 0.0f;
}
