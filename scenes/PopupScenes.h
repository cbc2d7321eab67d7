#pragma once
// The node trees of the boost and bonus popups, one factory per popup: each builds its popup under
// the layer root it is given (hidden, named by its screen name) and returns the screen, ready to be
// handed to the UIManager. Laid out in the 720 x 1280 design space: a dimmed backdrop that takes
// every tap, and a wooden panel with a ribbon title in the middle band of the screen.
//
//   top layer      "ui_crazy", "ui_doubleprofit", "ui_offlineincome", "ui_levelupreward", "ui_reward"
//   stacked layer  "ui_flyred"
#include "engine/core/Node.h"

class CrazyView;
class DoubleProfitView;
class FlyRedView;
class LevelUpRewardView;
class OfflineIncomeView;
class RewardView;

CrazyView* BuildCrazyView(eng::Node& topRoot);
FlyRedView* BuildFlyRedView(eng::Node& screenRoot);
DoubleProfitView* BuildDoubleProfitView(eng::Node& topRoot);
OfflineIncomeView* BuildOfflineIncomeView(eng::Node& topRoot);
LevelUpRewardView* BuildLevelUpRewardView(eng::Node& topRoot);
RewardView* BuildRewardView(eng::Node& topRoot);
