#pragma once
// Reward-type codes as the feature screens and the popups pass them around (plain ints).
#include <cstdint>

#include "farm/ERewardType.h"

class ERewardTypeExtensions {
 public:
  // 1 -> Money, 2 -> Gold; any other code (3 included) logs "Error rewardType: <code>" and gives Unknow.
  static ERewardType Convert2RewardType(int32_t type);
};
