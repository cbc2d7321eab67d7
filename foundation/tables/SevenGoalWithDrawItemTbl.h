#pragma once
// Cash prizes unlocked by seven-day score.
// Asset "SevenGoalWithDrawItem" in Config/ and Config_Audit/: a JSON array of SevenGoalWithDrawItemConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct SevenGoalWithDrawItemConfig {
  int32_t id = 0;
  int32_t maxProgress = 0;
  float amount = 0.0f;
  float actualAmount = 0.0f;
};
JSON_RECORD(SevenGoalWithDrawItemConfig, id, maxProgress, amount, actualAmount)

class SevenGoalWithDrawItemTbl : public TableClass<SevenGoalWithDrawItemConfig> {
 public:
  static constexpr const char* kClassName = "SevenGoalWithDrawItemTbl";

  // The first prize with that id, or nullptr.
  const SevenGoalWithDrawItemConfig* GetWithDrawItem(int32_t id) const;
};
