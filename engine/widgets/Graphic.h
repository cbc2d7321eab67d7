#pragma once
// Base of everything drawn on a node's rectangle (images and texts): a tint colour, the grey material
// used for disabled looks, and whether the graphic catches the pointer. A raycast target blocks the
// pointer from whatever lies below it, even when no widget on its node or above it reacts.
#include "engine/core/Component.h"
#include "engine/widgets/Color.h"

namespace eng {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  bool grey() const { return grey_; }
  // Switches between the default material (false) and the grey one (true).
  void SetGrey(bool grey) {
    if (grey_ != grey) ++materialVersion_;
    grey_ = grey;
  }
  // Asks the renderer to rebuild whatever it keeps for this graphic's material.
  void SetMaterialDirty() { ++materialVersion_; }
  unsigned materialVersion() const { return materialVersion_; }

  // The colour actually drawn: grey material applied.
  Color DrawnColor() const { return grey_ ? color.Greyed() : color; }

 private:
  bool grey_ = false;
  unsigned materialVersion_ = 0;
};

}  // namespace eng
