#pragma once
// The two ways the main scene tells the player something: the message screen "ui_tips" (TipsPage,
// stacked layer) and the toast (TipsView) on its own root.
#include "engine/core/Node.h"

class TipsView;
class UIBase;

// The message screen under the stacked layer's root; returns its screen component.
UIBase* BuildTipsPage(eng::Node& stackedRoot);
// The toast's plate and text under root; the toast becomes where the game's tips appear.
TipsView* BuildTipsView(eng::Node& root);
