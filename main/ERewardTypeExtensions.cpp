/*
 * A switch turns plain codes into ERewardType; a new code needs its own case or lands in default.
 */
#include "main/ERewardTypeExtensions.h"

#include <string>

#include "common/Log.h"

ERewardType ERewardTypeExtensions::Convert2RewardType(int32_t type) {
  switch (type) {
    case 1:
      return ERewardType::Money;
    case 2:
      return ERewardType::Gold;
    default:
      eng::Log::Error("Error rewardType: " + std::to_string(type));
      return ERewardType::Unknow;
  }
}
