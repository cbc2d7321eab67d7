#pragma once
// Spins of the gold roulette: a number of spins per period of the day (periods start at the hours in
// Hours); some spin numbers need a rewarded video.
#include <cstdint>
#include <vector>

#include "foundation/JsonRecord.h"

struct RouletteData {
  int32_t TodayCount = 0;            // spins used in the current period
  int32_t LastResetHour = 0;         // start hour of the current period
  std::vector<int32_t> Hours;        // period start hours
  std::vector<int32_t> AdCountList;  // spin numbers that need a video; filled from settings once

  RouletteData();

  // Spins left in the current period ("RouletteCount" - TodayCount), after moving to a new period
  // when the hour says so (which saves the player record).
  int32_t LeaveCount();
  // The next spin (TodayCount + 1) needs a video.
  bool IsAdRoulette();

  // The start hour of the period that holds the given local hour (the last entry of Hours <= hour).
  int32_t PeriodOf(int32_t hour) const;
};
JSON_RECORD(RouletteData, TodayCount, LastResetHour, Hours, AdCountList)
