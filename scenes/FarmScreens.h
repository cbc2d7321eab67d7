#pragma once
// The farm's upgrade screens: "ui_farmlevelup", "ui_farmstarup" and "ui_store" of the stacked layer,
// and the new-animal popup "ui_newfarm" of the top layer. Each factory builds its screen under the
// layer root it is given and returns the screen component.
#include "engine/core/Node.h"

class UIBase;

UIBase* BuildFarmLevelUpView(eng::Node& stackedRoot);
UIBase* BuildFarmStarUpView(eng::Node& stackedRoot);
UIBase* BuildStoreView(eng::Node& stackedRoot);
UIBase* BuildNewFarmView(eng::Node& topRoot);
