#pragma once
// The daily benefits screen "ui_withDrawVideo" of the stacked layer: its node tree, its row template
// and its DailyBenefitsView.
#include "engine/core/Node.h"

class UIBase;
class DailyBenefitsItem;

// Builds the screen under the stacked layer's root; returns its screen component.
UIBase* BuildDailyBenefitsView(eng::Node& stackedRoot);
// The row template: one withdraw-video reward under the list container.
DailyBenefitsItem* MakeDailyBenefitsItem(eng::Node& content);
