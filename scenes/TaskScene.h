#pragma once
// The task screen "ui_task" of the stacked layer: its node tree, its tab bar, its row template and
// its TaskView. Audit builds get two tabs (no bonus tab), centred.
#include "engine/core/Node.h"

class TaskGridItem;
class UIBase;

// Builds the screen under the stacked layer's root; returns its screen component.
UIBase* BuildTaskView(eng::Node& stackedRoot);
// The row template: one task row under the row container.
TaskGridItem* MakeTaskGridItem(eng::Node& grid);
