#pragma once
// The sign-in calendar "ui_sign" of the stacked layer: its node tree, its day-cell template and its
// SignView.
#include "engine/core/Node.h"

class SignDayItem;
class SignView;
class UIBase;

// Builds the screen under the stacked layer's root; returns its screen component.
UIBase* BuildSignView(eng::Node& stackedRoot);
// The cell template: one calendar day under the calendar container, owned by view.
SignDayItem* MakeSignDayItem(eng::Node& content, SignView& view);
