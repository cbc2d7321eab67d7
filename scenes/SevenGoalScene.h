#pragma once
// The seven-day screen "ui_sevengoal" of the stacked layer: its node tree, its day-tab and goal-row
// templates and its SevenGoalView.
#include "engine/core/Node.h"

class DayItem;
class SevenGoalItem;
class UIBase;

// Builds the screen under the stacked layer's root; returns its screen component.
UIBase* BuildSevenGoalView(eng::Node& stackedRoot);
// The templates: one day tab under the tab strip, one goal row under the row container.
DayItem* MakeDayItem(eng::Node& content);
SevenGoalItem* MakeSevenGoalItem(eng::Node& content);
