#pragma once
// The reward-type codes the feature screens pass around as plain ints.
#include <cstdint>

#include "farm/ERewardType.h"

class ERewardTypeExtensions {
 public:
  // 1 is money, 2 is gold; any other code (ad coins included) logs "Error rewardType: <code>" and
  // gives Unknow, which grants nothing.
  static ERewardType Convert2RewardType(int32_t type);
};
