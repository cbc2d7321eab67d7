#pragma once
// Daily sign-in rewards.
// Asset "Sign" in Config/ and Config_Audit/: a JSON array of SignConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct SignConfig {
  int32_t day = 0;
  int32_t rewardType = 0;
  int32_t rewardCount = 0;
  std::string rewardIcon;
  int32_t ad = 0;
};
JSON_RECORD(SignConfig, day, rewardType, rewardCount, rewardIcon, ad)

class SignTbl : public TableClass<SignConfig> {
 public:
  static constexpr const char* kClassName = "SignTbl";

  // Values of SignConfig::rewardType.
  static constexpr int32_t RewardType_Money = 1;
  static constexpr int32_t RewardType_Energy = 2;
  static constexpr int32_t RewardType_Box = 3;
  static constexpr int32_t RewardType_AuditMoney = 4;
};
