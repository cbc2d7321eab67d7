#pragma once
// What the farm upgrade screens fill alike: the star marks of a farm and the grey look of an upgrade
// button the player cannot pay for yet (it still reacts to taps, to tell them so).
#include <cstdint>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace farmviewkit {

// Mark i shows "ui_icon_xx_1" while i < star, else "ui_icon_xx_2".
void FillStars(const std::vector<eng::Image*>& stars, int32_t star);
// Greys the button (not its enabled state) when price > gold, restores it otherwise.
void GreyWhenDear(eng::Button* button, double price, double gold);

}  // namespace farmviewkit
