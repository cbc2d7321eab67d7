/*
 * Fills a slot of the gold wheel, then sizes its icon by the kind of prize.
 */
#include "features/RouletteItem.h"

#include "features/RouletteRewardType.h"
#include "foundation/tables/RouletteTbl.h"

RouletteItem::RouletteItem(const RouletteItemRefs& refs) : RouletteItemRefs(refs) {
  RequireRouletteSlot(*this, "RouletteItem");
}

void RouletteItem::BindData(const RouletteConfig& config) {
  // Sizing has to follow the sprite, and is skipped when there is none to size.
  if (!ShowRouletteSlot(*this, config.rewardName, config.icon)) return;
  const auto type = static_cast<RouletteRewardType>(config.rewardType);
  if (type == RouletteRewardType::Box || type == RouletteRewardType::AuditMoney)
    Icon->node().size = {FixedIconSize, FixedIconSize};
  else Icon->SetNativeSize();
}
