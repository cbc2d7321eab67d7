#pragma once
// Online-time rewards (loaded like every table; no feature reads it yet).
// Asset "SignOnlineReward" in Config/ and Config_Audit/: a JSON array of SignOnlineRewardConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct SignOnlineRewardConfig {
  int32_t min = 0;
  int32_t rewardType = 0;
  int32_t rewardCount = 0;
  std::string rewardIcon;
};
JSON_RECORD(SignOnlineRewardConfig, min, rewardType, rewardCount, rewardIcon)

class SignOnlineRewardTbl : public TableClass<SignOnlineRewardConfig> {
 public:
  static constexpr const char* kClassName = "SignOnlineRewardTbl";

  // Values of SignOnlineRewardConfig::rewardType.
  static constexpr int32_t RewardType_Money = 1;
  static constexpr int32_t RewardType_Energy = 2;
};
