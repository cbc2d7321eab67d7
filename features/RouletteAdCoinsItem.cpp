#include "features/RouletteAdCoinsItem.h"

#include "foundation/RefCheck.h"
#include "foundation/tables/RouletteAdCoinsTbl.h"
#include "ui/AtlasManager.h"

RouletteAdCoinsItem::RouletteAdCoinsItem(const RouletteAdCoinsItemRefs& refs) : RouletteAdCoinsItemRefs(refs) {
  RequireRef(Icon, "RouletteAdCoinsItem", "Icon");
  RequireRef(Name, "RouletteAdCoinsItem", "Name");
}

void RouletteAdCoinsItem::BindData(const RouletteAdCoinsConfig& config) {
  Name->text = config.rewardName;
  const AtlasManager* atlas = AtlasManager::Instance();
  const auto sprite = atlas ? atlas->GetSprite(config.icon) : std::nullopt;
  // An icon the atlas does not hold shows nothing rather than a blank box.
  Icon->node().SetActive(sprite.has_value());
  if (!sprite) return;
  sprite->ApplyTo(*Icon);
  Icon->SetNativeSize();
}
