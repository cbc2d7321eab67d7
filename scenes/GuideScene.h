#pragma once
// The tutorial's nine step overlays, built as the node "Guide" under the given parent (the screen
// shell's root, after both screen layers, so the overlays cover every screen; tips and the video mask
// stay above). Each overlay dims the whole screen and takes every tap but its own button's:
//   1 the egg of farm 1 (hatch)          2 how goods reach the store      3 farm 1's up button
//   4 the level-up preview (level up)    5 the next level's preview       6 the store button
//   7 the store upgrade preview (up)     8 the next store level            9 the withdraw button
// Overlays 1 and 3 find farm 1's widgets once the farm row exists; 6 and 9 sit on the store and
// withdraw buttons given here. Step 9 opens the withdrawal screen.
#include "engine/core/Node.h"

class GuideManager;

struct GuideSceneTargets {
  const eng::Node* store = nullptr;     // the store button
  const eng::Node* withdraw = nullptr;  // the withdraw button of the main page
};

class GuideScene {
 public:
  // Scene paths of farm 1's egg and up button (the first farm of the row).
  static constexpr const char* EggPath = "main/FarmScroll/farmContent/Farm(Clone)/activeObj/btnEgg";
  static constexpr const char* UpPath = "main/FarmScroll/farmContent/Farm(Clone)/activeObj/btnUp";

  static GuideManager* Build(eng::Node& parent, const GuideSceneTargets& targets);
};
