#pragma once
// One slot of the ad-coin roulette's wheel: the prize's icon at its own size and its name.
#include "engine/core/Component.h"
#include "features/RouletteSlot.h"

struct RouletteAdCoinsConfig;

using RouletteAdCoinsItemRefs = RouletteSlotRefs;

class RouletteAdCoinsItem : public eng::Component, public RouletteAdCoinsItemRefs {
 public:
  explicit RouletteAdCoinsItem(const RouletteAdCoinsItemRefs& refs);

  void BindData(const RouletteAdCoinsConfig& config);
};
