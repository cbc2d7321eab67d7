#pragma once
// Cash withdrawal tiers, ordered by id. maxCount -1 = one-off tier, 0 = closed.
// Asset "WithDraw" in Config/ and Config_Audit/: a JSON array of WithDrawConfig objects.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct WithDrawConfig {
  int32_t id = 0;
  float amount = 0.0f;
  int32_t maxCount = 0;
  std::string costAdCoin;
  std::string songCount;
};
JSON_RECORD(WithDrawConfig, id, amount, maxCount, costAdCoin, songCount)

class WithDrawTbl : public TableClass<WithDrawConfig> {
 public:
  static constexpr const char* kClassName = "WithDrawTbl";

  using TableClass::GetConfig;
  // First record whose id equals id.
  const WithDrawConfig* GetConfig(int32_t id) const override;
  // maxCount of the first tier with that id; 0 (closed) when there is none.
  int32_t GetMaxCountById(int32_t id) const;
};
