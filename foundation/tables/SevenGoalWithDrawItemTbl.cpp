/*
 * Finds a prize by handing an id predicate to the inherited search.
 */
#include "foundation/tables/SevenGoalWithDrawItemTbl.h"

const SevenGoalWithDrawItemConfig* SevenGoalWithDrawItemTbl::GetWithDrawItem(int32_t id) const {
  return GetConfig([id](const SevenGoalWithDrawItemConfig& r) { return r.id == id; });
}
