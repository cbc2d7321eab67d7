#pragma once
// Task progress: one entry per task id, added on demand.
#include <cstdint>
#include <string>
#include <vector>

#include "features/ETaskType.h"
#include "foundation/JsonRecord.h"

class PlayerData;
struct TaskConfig;

struct TaskItemData {
  std::string TaskId;
  int32_t Count = 0;  // never above the task's needCount
  bool Rewarded = false;

  // The task record, looked up on first use and kept in memory (nullptr when the id left the table).
  const TaskConfig* Config() const;
  // Count >= needCount (false for a task that left the table).
  bool Finished() const;
  void Reset();

 private:
  mutable const TaskConfig* _config = nullptr;
  mutable bool _looked = false;
};
JSON_RECORD(TaskItemData, TaskId, Count, Rewarded)

struct TaskData {
  std::vector<TaskItemData> Tasks;

  // The entry of that task id; a new one (Count 0, not rewarded) is appended when there is none.
  TaskItemData* GetTask(const std::string& taskId);
  // Adds count to every unfinished task of that kind (up to its needCount), then saves.
  void AddTaskCount(ETaskType taskType, int32_t count);
  // Sets every unfinished task of that kind to min(count, needCount), then saves.
  void SetTaskCount(ETaskType taskType, int32_t count);
  // Daily-tab entries back to 0 and not collected.
  void ResetDailyTask();

  // Collects a finished task's reward of the player's tasks (when its reward popup closes): the task
  // is marked collected (a daily one counts towards the daily-task goal), its reward paid (money
  // reported, or gold; another type pays nothing) and the record saved. A task collected already,
  // or gone from the table, pays nothing and answers false.
  static bool Collect(PlayerData& player, const std::string& taskId);
};
JSON_RECORD(TaskData, Tasks)
