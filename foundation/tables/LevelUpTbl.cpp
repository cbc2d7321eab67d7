/*
 * Matches the stored Level value, so gaps between levels do not shift the result.
 */
#include "foundation/tables/LevelUpTbl.h"

const LevelUpConfig* LevelUpTbl::GetConfig(int32_t id) const {
  return GetConfig([id](const LevelUpConfig& r) { return r.Level == id; });
}
