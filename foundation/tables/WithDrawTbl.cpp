/*
 * Finds withdrawal tiers by id and reads a tier's limit through the same lookup, so both use the
 * same row.
 */
#include "foundation/tables/WithDrawTbl.h"

const WithDrawConfig* WithDrawTbl::GetConfig(int32_t id) const {
  return GetConfig([id](const WithDrawConfig& r) { return r.id == id; });
}

int32_t WithDrawTbl::GetMaxCountById(int32_t id) const {
  const WithDrawConfig* c = GetConfig(id);
  return c ? c->maxCount : 0;
}
