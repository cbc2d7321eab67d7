/*
 * Finds a row by its farmType value, not its list position.
 */
#include "foundation/tables/FarmActiveTbl.h"

const FarmActiveConfig* FarmActiveTbl::GetConfig(int32_t id) const {
  return GetConfig([id](const FarmActiveConfig& r) { return r.farmType == id; });
}
