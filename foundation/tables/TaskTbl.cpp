/*
 * Finds a task by its text id; the lambda argument selects the inherited overload instead of this
 * one.
 */
#include "foundation/tables/TaskTbl.h"

const TaskConfig* TaskTbl::GetConfig(const std::string& id) const {
  return GetConfig([&id](const TaskConfig& r) { return r.taskId == id; });
}
