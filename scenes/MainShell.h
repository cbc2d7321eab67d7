#pragma once
// The screen shell of the main scene, built after everything the farm and the heads-up display put
// in the scene, so that its roots are drawn above them:
//   "UI"    the screen manager; its children are the two layer roots, "AllUI" (stacked screens,
//           shown with ShowUI) and then "TopUI" (popups, shown with ShowTopUi). A layer root holds
//           screens only: showing a stacked screen moves it to the first sibling, which stays above
//           the heads-up display.
//   "tips"  the toast, above the screens.
//   "mask"  the input mask while a rewarded video is requested, above everything.
//
// Every screen is made by a factory that builds its node tree under the layer root it is given and
// returns its screen component, e.g. `UIBase* BuildUserCenterView(eng::Node& stackedRoot)`. The
// screen's node is named after the screen and is a child of that root. The shell hides it and makes
// it catch the pointer anywhere (a screen or popup blocks input beneath it), then hands every screen
// to the manager, which registers it by name in its layer.
//
// The services the screens use are created here when the start scene did not leave them behind.
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

class Mask;
class TipsView;
class UIBase;
class UIManager;

using ScreenFactory = std::function<UIBase*(eng::Node& layerRoot)>;

struct MainShellScreens {
  std::vector<ScreenFactory> stacked;
  std::vector<ScreenFactory> top;
};

struct MainShellObjects {
  UIManager* uiManager = nullptr;
  TipsView* tips = nullptr;
  Mask* mask = nullptr;
};

class MainShell {
 public:
  // The screens of the main scene, layer by layer, in the order they are registered.
  static MainShellScreens Screens();
  // Builds the shell with these screens (a wiring mistake in a factory throws std::logic_error).
  static MainShellObjects Build(eng::Scene& scene, const MainShellScreens& screens = Screens());
};
