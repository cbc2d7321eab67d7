/*
 * Turns an ID lookup into the inherited predicate search; passing a lambda selects that overload,
 * so the call does not recurse.
 */
#include "foundation/tables/StoreTbl.h"

const StoreConfig* StoreTbl::GetConfig(int32_t id) const {
  return GetConfig([id](const StoreConfig& r) { return r.ID == id; });
}
