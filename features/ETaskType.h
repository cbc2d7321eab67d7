#pragma once
// The kind of game event a task counts (TaskConfig::taskType).
#include <cstdint>

enum class ETaskType : int32_t {
  DailyTask = 1,     // collecting the reward of any daily-tab task
  FarmUp = 2,        // a farm level-up paid with gold
  DoubleProfit = 3,  // a double-profit period granted
  Charge = 4,        // nothing counts it
  Roulette = 5,      // the end of every gold-roulette spin
  Sign = 6,          // every daily sign-in
  TotalSign = 7,     // every daily sign-in
};
