#pragma once
// Tasks.
// Asset "Task" in Config/ and Config_Audit/: a JSON array of TaskConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct TaskConfig {
  std::string taskId;
  std::string preTaskId;
  int32_t taskType = 0;
  int32_t tabType = 0;
  int32_t needCount = 0;
  std::string desc;
  int32_t rewardType = 0;
  int32_t rewardCount = 0;
  std::string rewardIcon;
  std::string rewardName;
  std::string window;
  int32_t sort = 0;
};
JSON_RECORD(TaskConfig, taskId, preTaskId, taskType, tabType, needCount, desc, rewardType, rewardCount, rewardIcon,
            rewardName, window, sort)

class TaskTbl : public TableClass<TaskConfig> {
 public:
  static constexpr const char* kClassName = "TaskTbl";

  using TableClass::GetConfig;
  // First record whose taskId equals id (case-sensitive).
  const TaskConfig* GetConfig(const std::string& id) const override;
};
