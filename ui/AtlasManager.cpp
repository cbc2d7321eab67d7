/*
 * Reads each atlas folder into a set of sprite names, and lookups then test those sets without
 * touching the disk. Awake has to run first, since until then both sets are empty and no sprite is
 * found. The grey helpers work separately, on the widgets passed to them.
 */
#include "ui/AtlasManager.h"

#include <filesystem>
#include <system_error>

#include "common/Log.h"
#include "common/Resources.h"
#include "engine/widgets/Graphic.h"
#include "ui/UIManager.h"

std::set<std::string> AtlasManager::List(const std::string& atlas) {
  std::set<std::string> names;
  const std::filesystem::path dir = eng::Resources::PathOf("sprites/" + atlas);
  std::error_code ec;
  // A folder that cannot be opened gives an end iterator here, not an exception, so the set stays
  // empty.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    // The stem drops only the last extension: a.b.svg is listed as a.b, and a file ending in .SVG
    // is skipped.
    if (entry.is_regular_file(ec) && entry.path().extension() == ".svg") names.insert(entry.path().stem().string());
  }
  if (ec) eng::Log::Error("sprite atlas cannot be read: " + dir.string() + ": " + ec.message());
  return names;
}

void AtlasManager::Awake() {
  _ui = List(Atlas_UI);
  _character = List(Atlas_Character);
}

std::optional<AtlasManager::Sprite> AtlasManager::GetSprite(const std::string& spriteName) const {
  if (spriteName.empty() || !_ui.count(spriteName)) return std::nullopt;
  return Sprite{Atlas_UI, spriteName};
}

std::optional<AtlasManager::Sprite> AtlasManager::GetCharacter(const std::string& spriteName) const {
  if (spriteName.empty() || !_character.count(spriteName)) return std::nullopt;
  return Sprite{Atlas_Character, spriteName};
}

void AtlasManager::SetObjectGray(eng::Node* obj, bool isGray) const {
  // Hidden graphics too: a part shown later must match the state of its button.
  UIManager::Traverse(obj, [isGray](eng::Node* n) {
    // One node may carry several graphics, so each component is tested.
    for (const auto& c : n->components())
      if (auto* g = dynamic_cast<eng::Graphic*>(c.get())) g->SetGrey(isGray);
  });
}

void AtlasManager::SetButtonEnable(eng::Button* button, bool enable) const {
  if (!button) return;
  button->interactable = enable;
  SetObjectGray(&button->node(), !enable);
  if (!enable)
    if (auto* own = button->node().GetComponent<eng::Image>()) own->SetMaterialDirty();
}

void AtlasManager::SetImageGray(eng::Image* image) const {
  if (!image) return;
  image->SetGrey(true);
  image->SetMaterialDirty();
}

void AtlasManager::SetImageNormal(eng::Image* image) const {
  if (image) image->SetGrey(false);
}
