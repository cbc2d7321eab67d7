#pragma once
// A UTF-8 text drawn inside its node's rectangle with the game's font.
#include <string>

#include "engine/widgets/Graphic.h"

namespace eng {

class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  int fontSize = 32;            // design units
  Align align = Align::Center;  // horizontal; vertically the text is centred in the rectangle
  bool wrap = false;            // break lines at the rectangle's width

  Text() {
    raycastTarget = false;  // labels do not catch the pointer unless asked to
    SetTraits(kText);
  }
  explicit Text(std::string t, int size = 32) : text(std::move(t)), fontSize(size) {
    raycastTarget = false;
    SetTraits(kText);
  }
};

}  // namespace eng
