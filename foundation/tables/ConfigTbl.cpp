/*
 * Finds a setting by handing the inherited predicate search an exact key match.
 */
#include "foundation/tables/ConfigTbl.h"

const ConfigConfig* ConfigTbl::GetConfig(const std::string& id) const {
  return GetConfig([&id](const ConfigConfig& r) { return r.key == id; });
}
