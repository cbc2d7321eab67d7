#pragma once
// The two roulette screens of the stacked layer, "ui_roulette" (gold) and "ui_rouletteAdCoins" (one
// spin per finished withdrawal): their node trees, wheels with eight slot views, and their views.
#include "engine/core/Node.h"

class UIBase;

// Each builds its screen under the stacked layer's root and returns its screen component.
UIBase* BuildRouletteView(eng::Node& stackedRoot);
UIBase* BuildRouletteAdCoinsView(eng::Node& stackedRoot);
