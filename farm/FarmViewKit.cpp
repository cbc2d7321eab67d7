/*
 * Stateless display helpers that choose a star sprite by index and grey a button by comparing
 * price with gold; equal amounts stay ungreyed.
 */
#include "farm/FarmViewKit.h"

#include "ui/AtlasManager.h"

namespace farmviewkit {

void FillStars(const std::vector<eng::Image*>& stars, int32_t star) {
  for (size_t i = 0; i < stars.size(); ++i)
    stars[i]->SetSprite(static_cast<int32_t>(i) < star ? "ui_icon_xx_1" : "ui_icon_xx_2", "ui");
}

void GreyWhenDear(eng::Button* button, double price, double gold) {
  AtlasManager::Instance()->SetObjectGray(&button->node(), price > gold);
}

}  // namespace farmviewkit
