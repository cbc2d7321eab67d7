#pragma once
// Prizes of the gold roulette, drawn by weight.
// Asset "Roulette" in Config/ and Config_Audit/: a JSON array of RouletteConfig objects.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/IRandomWeight.h"
#include "foundation/JsonRecord.h"
#include "foundation/RandomByWeight.h"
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

  // One prize drawn by weight. The picker is built on the first draw and kept for the table's life
  // (its total weight is summed once); a table loaded anew starts with a new picker. nullptr (logged)
  // for a table without prizes; a negative total weight throws std::invalid_argument.
  const RouletteConfig* Random() const;

 private:
  mutable std::unique_ptr<RandomByWeight<const RouletteConfig*>> _picker;
};
