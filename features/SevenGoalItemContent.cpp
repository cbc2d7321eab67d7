/*
 * Turns a stored goal and its table record into the values a row displays: the record supplies
 * text, reward and target, the goal supplies progress, status and farm type.
 */
#include "features/SevenGoalItemContent.h"

#include <algorithm>

#include "features/SevenGoalData.h"
#include "foundation/tables/SevenGoalTbl.h"

namespace {
std::string ReplaceAll(std::string text, char from, const std::string& to) {
  std::string out;
  for (char c : text) {
    if (c == from) out += to;
    else out += c;
  }
  return out;
}
}  // namespace

SevenGoalItemContent SevenGoalItemContent::Build(const SevenGoalItemData* data, const SevenGoalConfig& config) {
  // Positional, so the values must follow the field order of SevenGoalItemData.
  const SevenGoalItemData empty{config.day, config.type, 0, config.maxProgress, 0, config.index};
  const SevenGoalItemData& goal = data ? *data : empty;
  SevenGoalItemContent c;
  c.type = config.type;
  c.day = config.day;
  c.goal = config.score;
  c.money = static_cast<float>(config.count);
  c.maxProgress = config.maxProgress;
  // Stored progress may run past the target: 7 of 5 shows as 5 of 5.
  c.currentProgress = std::min(goal.CurrentProgress, config.maxProgress);
  c.icon = config.icon;
  c.status = goal.Status;
  c.rewardtype = config.rewardType;
  c.sort = goal.Status == 1 ? 1 : goal.Status == 0 ? 2 : 3;
  // A capital X takes the farm type and gets no counter; otherwise "x" at 3 of 5 gives "5(3/5)".
  if (config.type == SevenGoalType::FarmLock) {
    c.desc = ReplaceAll(config.desc, 'X', std::to_string(goal.index));
  } else {
    c.desc = ReplaceAll(config.desc, 'x', std::to_string(c.maxProgress)) + "(" + std::to_string(c.currentProgress) +
             "/" + std::to_string(c.maxProgress) + ")";
  }
  return c;
}
