#pragma once
// One slot of the ad-coin roulette's wheel: the prize's icon at its own size and its name.
#include "engine/core/Component.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

struct RouletteAdCoinsConfig;

struct RouletteAdCoinsItemRefs {
  eng::Image* Icon = nullptr;
  eng::Text* Name = nullptr;
};

class RouletteAdCoinsItem : public eng::Component, public RouletteAdCoinsItemRefs {
 public:
  explicit RouletteAdCoinsItem(const RouletteAdCoinsItemRefs& refs);

  void BindData(const RouletteAdCoinsConfig& config);
};
