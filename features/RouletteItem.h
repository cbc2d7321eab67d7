#pragma once
// One slot of the gold roulette's wheel: the prize's icon and its name.
#include "engine/core/Component.h"
#include "features/RouletteSlot.h"

struct RouletteConfig;

using RouletteItemRefs = RouletteSlotRefs;

class RouletteItem : public eng::Component, public RouletteItemRefs {
 public:
  // Box and audit-money icons are drawn at this size; the others at their own.
  static constexpr float FixedIconSize = 126;

  explicit RouletteItem(const RouletteItemRefs& refs);

  void BindData(const RouletteConfig& config);
};
