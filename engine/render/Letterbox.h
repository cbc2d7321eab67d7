#pragma once
// Fits the 720 x 1280 design space (y up, origin at the centre) into a window of any size, keeping
// its aspect and centring it; the rest of the window stays black.
#include <algorithm>

#include "engine/core/Node.h"
#include "engine/widgets/Affine.h"

namespace eng {

struct Letterbox {
  static constexpr float kDesignWidth = 720, kDesignHeight = 1280;

  float scale = 1;                 // pixels per design unit
  float offsetX = 0, offsetY = 0;  // pixel position of the design space's top-left corner

  static Letterbox For(int pixelWidth, int pixelHeight) {
    Letterbox l;
    l.scale = std::max(0.f, std::min(pixelWidth / kDesignWidth, pixelHeight / kDesignHeight));
    l.offsetX = (pixelWidth - kDesignWidth * l.scale) / 2;
    l.offsetY = (pixelHeight - kDesignHeight * l.scale) / 2;
    return l;
  }
  // Design units to pixels (y down).
  Affine ToPixels() const {
    return {scale, 0, 0, -scale, offsetX + kDesignWidth / 2 * scale, offsetY + kDesignHeight / 2 * scale};
  }
  Vec2 ToDesign(float px, float py) const {
    if (scale <= 0) return {};
    return {(px - offsetX) / scale - kDesignWidth / 2, kDesignHeight / 2 - (py - offsetY) / scale};
  }
  // The pixel rectangle the design space covers.
  Box PixelArea() const { return {offsetX, offsetY, offsetX + kDesignWidth * scale, offsetY + kDesignHeight * scale}; }
};

}  // namespace eng
