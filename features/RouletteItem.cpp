#include "features/RouletteItem.h"

#include "features/RouletteRewardType.h"
#include "foundation/RefCheck.h"
#include "foundation/tables/RouletteTbl.h"
#include "ui/AtlasManager.h"

RouletteItem::RouletteItem(const RouletteItemRefs& refs) : RouletteItemRefs(refs) {
  RequireRef(Icon, "RouletteItem", "Icon");
  RequireRef(Name, "RouletteItem", "Name");
}

void RouletteItem::BindData(const RouletteConfig& config) {
  Name->text = config.rewardName;
  const AtlasManager* atlas = AtlasManager::Instance();
  const auto sprite = atlas ? atlas->GetSprite(config.icon) : std::nullopt;
  // An icon the atlas does not hold shows nothing rather than a blank box.
  Icon->node().SetActive(sprite.has_value());
  if (!sprite) return;
  sprite->ApplyTo(*Icon);
  const auto type = static_cast<RouletteRewardType>(config.rewardType);
  if (type == RouletteRewardType::Box || type == RouletteRewardType::AuditMoney)
    Icon->node().size = {FixedIconSize, FixedIconSize};
  else Icon->SetNativeSize();
}
