#pragma once
// Clips the drawing and the pointer hits of a node's descendants to the node's rectangle (scroll
// view viewports carry one). The clip is axis-aligned in screen space.
#include "engine/core/Component.h"

namespace eng {

class RectMask : public Component {
 public:
  RectMask() { SetTraits(kClips); }
};

}  // namespace eng
