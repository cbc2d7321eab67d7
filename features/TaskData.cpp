#include "features/TaskData.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "features/ETaskTabType.h"
#include "foundation/TableManager.h"
#include "foundation/tables/TaskTbl.h"
#include "main/RewardPayer.h"

const TaskConfig* TaskItemData::Config() const {
  if (!_looked) {
    // Asked directly of the table: an entry whose task left the table is expected and ignored,
    // not an error worth a log line at every count.
    const auto* tbl = TableManager::GetTable<TaskTbl>();
    _config = tbl ? tbl->GetConfig(TaskId) : nullptr;
    // A failed lookup is not remembered, so the next call tries the table again.
    _looked = _config != nullptr;
  }
  return _config;
}

bool TaskItemData::Finished() const {
  const TaskConfig* c = Config();
  return c && Count >= c->needCount;
}

void TaskItemData::Reset() {
  Count = 0;
  Rewarded = false;
}

TaskItemData* TaskData::GetTask(const std::string& taskId) {
  for (TaskItemData& t : Tasks)
    if (t.TaskId == taskId) return &t;
  TaskItemData added;
  added.TaskId = taskId;
  // Appending may move the whole list, so a pointer from an earlier GetTask must not be used after
  // a call that can add an entry.
  Tasks.push_back(added);
  return &Tasks.back();
}

namespace {
template <typename Apply>
void ForEachOfKind(TaskData& data, ETaskType taskType, Apply apply) {
  const auto* tbl = TableManager::GetTable<TaskTbl>();
  if (!tbl) return;
  for (const TaskConfig& record : tbl->list) {
    if (record.taskType != static_cast<int32_t>(taskType)) continue;
    TaskItemData* task = data.GetTask(record.taskId);
    // A finished task is left alone, so SetTaskCount with a smaller number cannot undo it.
    if (task->Finished()) continue;
    apply(*task, record);
  }
}
}  // namespace

void TaskData::AddTaskCount(ETaskType taskType, int32_t count) {
  ForEachOfKind(*this, taskType, [count](TaskItemData& task, const TaskConfig& record) {
    // With needCount 5, a count of 4 plus 3 stops at 5.
    task.Count = std::min(task.Count + count, record.needCount);
  });
  PlayerData::SaveCurrent();
}

void TaskData::SetTaskCount(ETaskType taskType, int32_t count) {
  ForEachOfKind(*this, taskType, [count](TaskItemData& task, const TaskConfig& record) {
    task.Count = std::min(count, record.needCount);
  });
  PlayerData::SaveCurrent();
}

void TaskData::ResetDailyTask() {
  for (TaskItemData& task : Tasks) {
    const TaskConfig* c = task.Config();
    if (c && c->tabType == static_cast<int32_t>(ETaskTabType::DailyTask)) task.Reset();
  }
}

bool TaskData::Collect(PlayerData& player, const std::string& taskId) {
  const TaskItemData* task = player.TaskData.GetTask(taskId);
  const TaskConfig* cfg = task->Config();
  // Two collections asked before the first popup closed: the first pays, the second finds it paid.
  if (!cfg || task->Rewarded) return false;
  // Counting may add entries to the record, so the entry is looked up again after it.
  if (cfg->tabType == static_cast<int32_t>(ETaskTabType::DailyTask))
    player.TaskData.AddTaskCount(ETaskType::DailyTask, 1);
  player.TaskData.GetTask(taskId)->Rewarded = true;
  // The task table's reward types are ERewardType's codes. Saved also when nothing was paid: the
  // task stays collected.
  RewardPayer::Pay(player, static_cast<ERewardType>(cfg->rewardType), cfg->rewardCount);
  PlayerData::SaveCurrent();
  return true;
}
