#pragma once
// Prizes of the ad-coin roulette.
// Asset "RouletteAdCoins" in Config/ and Config_Audit/: a JSON array of RouletteAdCoinsConfig objects.
#include <cstdint>
#include <string>

#include "foundation/IRandomWeight.h"
#include "foundation/JsonRecord.h"
#include "foundation/TableClass.h"

struct RouletteAdCoinsConfig : public IRandomWeight {
  int32_t index = 0;
  int32_t rewardType = 0;
  int32_t count = 0;
  std::string rewardName;
  std::string icon;
  int32_t weight = 0;

  int Weight() const override { return weight; }
};
JSON_RECORD(RouletteAdCoinsConfig, index, rewardType, count, rewardName, icon, weight)

class RouletteAdCoinsTbl : public TableClass<RouletteAdCoinsConfig> {
 public:
  static constexpr const char* kClassName = "RouletteAdCoinsTbl";

  // The prize at position index of the registered ad-coin roulette table; an index at or past the end
  // is lowered to the last position. nullptr when no table is registered, it is empty, or index < 0.
  static const RouletteAdCoinsConfig* Random(int32_t index);
};
