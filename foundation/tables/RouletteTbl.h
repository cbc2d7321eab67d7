#pragma once
// Prizes of the gold roulette, drawn by weight.
// Asset "Roulette" in Config/ and Config_Audit/: a JSON array of RouletteConfig objects.
#include <cstdint>
#include <string>

#include "foundation/IRandomWeight.h"
#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct RouletteConfig : public IRandomWeight {
  int32_t index = 0;
  int32_t rewardType = 0;
  int32_t count = 0;
  std::string rewardName;
  std::string icon;
  int32_t weight = 0;
  int32_t ad = 0;

  int Weight() const override { return weight; }
  bool Ad() const { return ad == 1; }
};
JSON_RECORD(RouletteConfig, index, rewardType, count, rewardName, icon, weight, ad)

class RouletteTbl : public TableClass<RouletteConfig> {
 public:
  static constexpr const char* kClassName = "RouletteTbl";
};
