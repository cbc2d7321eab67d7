/*
 * Checks a wheel slot's references and fills it from a table row, sizing the icon only when a
 * sprite was found.
 */
#include "features/RouletteAdCoinsItem.h"

#include "foundation/tables/RouletteAdCoinsTbl.h"

RouletteAdCoinsItem::RouletteAdCoinsItem(const RouletteAdCoinsItemRefs& refs) : RouletteAdCoinsItemRefs(refs) {
  RequireRouletteSlot(*this, "RouletteAdCoinsItem");
}

void RouletteAdCoinsItem::BindData(const RouletteAdCoinsConfig& config) {
  if (ShowRouletteSlot(*this, config.rewardName, config.icon)) Icon->SetNativeSize();
}
