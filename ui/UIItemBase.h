#pragma once
// Base of list entries inside screens (copies of a template). Add it after the entry's subtree is
// built: its creation hook wires the click report of every button under the entry, with the entry's
// own object name as window name ("(Clone)" removed when the report is sent).
#include "engine/core/Component.h"

class UIItemBase : public eng::Component {
 public:
  void Awake() override;
};
