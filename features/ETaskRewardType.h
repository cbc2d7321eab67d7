#pragma once
// Reward kinds of a task (TaskConfig::rewardType). Only Money (red-packet money) and Energy (gold) pay.
#include <cstdint>

enum class ETaskRewardType : int32_t {
  Money = 1,
  Energy = 2,
  Box = 3,
  AuditMoney = 4,
};
