#pragma once
// The tab of the task screen that lists a task (TaskConfig::tabType). Tab 1 tasks reset daily.
#include <cstdint>

enum class ETaskTabType : int32_t {
  DailyTask = 1,
  Archivement = 2,
  Bonus = 3,
};
