#pragma once
// Goals of the seven-day event.
// Asset "SevenGoal" in Config/ and Config_Audit/: a JSON array of SevenGoalConfig objects.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct SevenGoalConfig {
  int32_t day = 0;
  int32_t type = 0;
  std::string desc;
  std::string icon;
  int32_t maxProgress = 0;
  int32_t score = 0;
  int32_t rewardType = 0;
  int32_t count = 0;
  int32_t index = 0;
};
JSON_RECORD(SevenGoalConfig, day, type, desc, icon, maxProgress, score, rewardType, count, index)

class SevenGoalTbl : public TableClass<SevenGoalConfig> {
 public:
  static constexpr const char* kClassName = "SevenGoalTbl";

  // All goals of one event day in file order (an empty list when the day has none).
  std::vector<const SevenGoalConfig*> GetSevenGoalItemByDay(int32_t day) const;
  // The first goal of that day with that type, or nullptr.
  const SevenGoalConfig* GetSevenGoalItemByDayType(int32_t day, int32_t type) const;
};
