#include "foundation/tables/RouletteAdCoinsTbl.h"

#include "foundation/TableManager.h"

const RouletteAdCoinsConfig* RouletteAdCoinsTbl::Random(int32_t index) {
  // Slots are read from the registered table, so a table refreshed at boot is the one the wheel uses.
  const RouletteAdCoinsTbl* tbl = TableManager::GetTable<RouletteAdCoinsTbl>();
  if (!tbl || tbl->list.empty() || index < 0) return nullptr;
  const size_t i = static_cast<size_t>(index);
  return &tbl->list[i < tbl->list.size() ? i : tbl->list.size() - 1];
}
