#pragma once
// The cash withdrawal screen "ui_withdraw" of the stacked layer: its node tree, its entry template
// and its WithDrawView.
#include "engine/core/Node.h"

class UIBase;
class WithDrawToggle;

// Builds the screen under the stacked layer's root; returns its screen component.
UIBase* BuildWithDrawView(eng::Node& stackedRoot);
// The entry template: one list entry under the list container.
WithDrawToggle* MakeWithDrawToggle(eng::Node& content);
