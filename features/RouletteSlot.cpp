/*
 * Fills a slot's two widgets without testing them, so RequireRouletteSlot must have passed first.
 */
#include "features/RouletteSlot.h"

#include "foundation/RefCheck.h"
#include "ui/AtlasManager.h"

void RequireRouletteSlot(const RouletteSlotRefs& slot, const char* who) {
  RefCheck::All(who, {{"Icon", slot.Icon}, {"Name", slot.Name}});
}

bool ShowRouletteSlot(const RouletteSlotRefs& slot, const std::string& name, const std::string& icon) {
  slot.Name->text = name;
  const AtlasManager* atlas = AtlasManager::Instance();
  const auto sprite = atlas->GetSprite(icon);
  // Set either way, so a slot rebound after a missing icon shows again.
  slot.Icon->node().SetActive(sprite.has_value());
  if (sprite) sprite->ApplyTo(*slot.Icon);
  return sprite.has_value();
}
