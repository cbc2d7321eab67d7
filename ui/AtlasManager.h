#pragma once
// Named sprites of the two atlases (the interface atlas "ui" and the character atlas "character",
// one SVG per sprite under assets/sprites/<atlas>/) and the grey look of disabled buttons and images
// (the Image widget's grey material).
#include <optional>
#include <set>
#include <string>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "foundation/SingletonBehaviour.h"

class AtlasManager : public SingletonBehaviour<AtlasManager> {
 public:
  // A sprite of an atlas, ready to put on an Image.
  struct Sprite {
    std::string atlas;
    std::string name;
    void ApplyTo(eng::Image& image) const { image.SetSprite(name, atlas); }
  };

  explicit AtlasManager(std::string atlasUI = "ui", std::string atlasCharacter = "character")
      : Atlas_UI(std::move(atlasUI)), Atlas_Character(std::move(atlasCharacter)) {}

  std::string Atlas_UI;
  std::string Atlas_Character;

  // Lists the sprites of both atlases.
  void Awake() override;

  // The sprite of that name in the interface atlas; nothing for an empty name or one the atlas
  // does not hold.
  std::optional<Sprite> GetSprite(const std::string& spriteName) const;
  // The same from the character atlas.
  std::optional<Sprite> GetCharacter(const std::string& spriteName) const;

  // Enables or disables the button; every graphic under it (its own included) gets the grey
  // material when disabled and the default one when enabled.
  void SetButtonEnable(eng::Button* button, bool enable) const;
  void SetImageGray(eng::Image* image) const;
  void SetImageNormal(eng::Image* image) const;
  // Greys (or restores) every graphic under the object without touching any enabled state.
  void SetObjectGray(eng::Node* obj, bool isGray) const;

  size_t SpriteCount() const { return _ui.size() + _character.size(); }

 private:
  static std::set<std::string> List(const std::string& atlas);

  std::set<std::string> _ui;
  std::set<std::string> _character;
};
