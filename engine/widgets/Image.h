#pragma once
// A sprite drawn over its node's rectangle. Sprites are SVG files under the asset root:
// sprites/<atlas>/<sprite>.svg, atlas "ui" or "character". An empty sprite name draws a plain
// rectangle of the colour (useful for backgrounds, blockers and fills).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/widgets/Graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class FillMethod { Horizontal, Vertical };  // Horizontal fills from the left, Vertical from the bottom

  std::string atlas = "ui";
  std::string sprite;
  FillMethod fillMethod = FillMethod::Horizontal;

  Image() { SetTraits(kImage); }
  explicit Image(std::string spriteName, std::string atlasName = "ui")
      : atlas(std::move(atlasName)), sprite(std::move(spriteName)) {
    SetTraits(kImage);
  }

  void SetSprite(std::string spriteName, std::string atlasName = "ui") {
    sprite = std::move(spriteName);
    atlas = std::move(atlasName);
  }
  // Part of the sprite shown, 0..1 (clamped).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // Sizes the node to the sprite's own size (the SVG's width/height, or its viewBox). Returns false
  // and logs an error when the sprite has no file or no readable size; the node keeps its size.
  bool SetNativeSize();

  // Path of a sprite's file under the asset root, and the size written in it (cached per file).
  static std::string SpritePath(const std::string& atlas, const std::string& sprite);
  static std::optional<Vec2> NativeSizeOf(const std::string& atlas, const std::string& sprite);

  // What the renderer that drew this image last resolved its sprite to (the renderer checks that it
  // still names this atlas and sprite); not for game code.
  struct RenderSlot {
    uint64_t owner = 0;
    const void* entry = nullptr;
  };
  mutable RenderSlot renderSlot;

 private:
  float fillAmount_ = 1;
};

}  // namespace eng
