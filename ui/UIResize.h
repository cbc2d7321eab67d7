#pragma once
// Keeps a panel's height tied to its parent's: every frame the height becomes half the parent's
// current height plus ExtraHeight; the width stays. Without a parent nothing changes.
#include "engine/core/Component.h"
#include "engine/core/Node.h"

class UIResize : public eng::Component {
 public:
  explicit UIResize(float extraHeight = 0) : ExtraHeight(extraHeight) {}

  float ExtraHeight;

  // The parent is looked up each frame rather than kept: a panel moved under another parent follows
  // that one and never points at a parent that is gone.
  void Update(float /*dt*/) override {
    if (eng::Node* parent = node().parent()) node().size.y = parent->size.y / 2 + ExtraHeight;
  }
};
