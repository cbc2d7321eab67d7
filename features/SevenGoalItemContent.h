#pragma once
// Display model of one seven-day goal row, built from the stored goal and its table record.
#include <cstdint>
#include <string>

struct SevenGoalConfig;
struct SevenGoalItemData;

struct SevenGoalItemContent {
  int32_t type = 0;
  int32_t day = 0;
  int32_t goal = 0;  // score added to the event-wide progress on collection
  float money = 0.0f;
  int32_t maxProgress = 0;
  int32_t currentProgress = 0;  // never above maxProgress
  std::string desc;
  std::string icon;
  int32_t status = 0;
  int32_t rewardtype = 0;
  std::string rewardname;  // always empty
  int32_t sort = 0;        // 1 reached, 2 in progress, 3 collected

  // Builds the row of a goal; a missing goal (until the next start repairs it) shows as new.
  static SevenGoalItemContent Build(const SevenGoalItemData* data, const SevenGoalConfig& config);
};
