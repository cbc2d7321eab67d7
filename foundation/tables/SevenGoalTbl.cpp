/*
 * Both lookups pass a predicate to the base table and return pointers to its records, so no rows
 * are copied here.
 */
#include "foundation/tables/SevenGoalTbl.h"

std::vector<const SevenGoalConfig*> SevenGoalTbl::GetSevenGoalItemByDay(int32_t day) const {
  return GetConfigAll([day](const SevenGoalConfig& r) { return r.day == day; });
}

const SevenGoalConfig* SevenGoalTbl::GetSevenGoalItemByDayType(int32_t day, int32_t type) const {
  return GetConfig([day, type](const SevenGoalConfig& r) { return r.type == type && r.day == day; });
}
