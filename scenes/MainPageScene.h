#pragma once
// The heads-up display of the main scene, laid out in the 720 x 1280 design space (y up, origin at
// the centre): the top bar with the settings button, gold and red-packet money; the level panel
// right of the store, above the road; the dock of feature buttons along the bottom edge; the bee and
// the flying red packet with its wandering points over the farms. Builds the node "MainPage" under
// root, then the floating-reward layer above it, and returns the page, given the openers of the
// feature screens its buttons lead to.
#include "engine/core/Node.h"
#include "farm/FlyNumPool.h"
#include "farm/FlyRewardPool.h"

class MainPage;

class MainPageScene {
 public:
  // Dock height from the bottom edge: what the dock covers of the farm view.
  static constexpr float DockHeight = 124.0f;

  static MainPage* Build(eng::Node& root, FlyNumPool::Factory flyNumObj, FlyRewardPool::Factory flyRewardObj);
};
