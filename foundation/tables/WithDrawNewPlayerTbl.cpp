/*
 * Finds a tier by id through the inherited predicate overload, which the lambda argument selects.
 */
#include "foundation/tables/WithDrawNewPlayerTbl.h"

const WithDrawNewPlayerConfig* WithDrawNewPlayerTbl::GetConfig(int32_t id) const {
  return GetConfig([id](const WithDrawNewPlayerConfig& r) { return r.id == id; });
}
