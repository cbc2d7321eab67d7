#pragma once
// The settings screen "ui_usercenter" of the stacked layer: its node tree and its UserCenterView.
#include "engine/core/Node.h"

class UIBase;

// Builds the screen under the stacked layer's root; returns its screen component.
UIBase* BuildUserCenterView(eng::Node& stackedRoot);
