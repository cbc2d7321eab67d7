/*
 * Turns two lists of screen factories into the main scene's screen layers, then adds the toast and
 * the input mask as further roots. BuildLayer runs the factories of one layer in list order,
 * checks what they return and hides the result; only when both layers are complete does the
 * UIManager receive them. List order therefore decides both the sibling order under a layer root
 * and the order in which the manager gets the screens. The returned pointers refer to components
 * that live on scene nodes.
 */
#include "scenes/MainShell.h"

#include <stdexcept>
#include <string>

#include "engine/widgets/Image.h"
#include "engine/widgets/InputBlocker.h"
#include "main/CrazyView.h"
#include "main/DoubleProfitView.h"
#include "main/FlyRedView.h"
#include "main/LevelUpRewardView.h"
#include "main/OfflineIncomeView.h"
#include "main/RewardView.h"
#include "scenes/DailyBenefitsScene.h"
#include "scenes/FarmScreens.h"
#include "scenes/PopupScenes.h"
#include "scenes/RouletteScene.h"
#include "scenes/ScreenKit.h"
#include "scenes/SevenGoalScene.h"
#include "scenes/SignScene.h"
#include "scenes/TaskScene.h"
#include "scenes/TipsScene.h"
#include "scenes/UserCenterScene.h"
#include "scenes/WithDrawScene.h"
#include "ui/Mask.h"
#include "ui/TipsView.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

std::vector<UIBase*> BuildLayer(eng::Node& layerRoot, const std::vector<ScreenFactory>& factories) {
  std::vector<UIBase*> screens;
  for (const ScreenFactory& build : factories) {
    UIBase* ui = build(layerRoot);
    if (!ui) throw std::logic_error("a screen factory of layer " + layerRoot.name() + " made no screen");
    eng::Node& n = ui->node();
    if (n.parent() != &layerRoot)
      throw std::logic_error("screen " + n.name() + " is not built directly under layer " + layerRoot.name());
    // Screens exist from the start, hidden; a visible one takes every tap that its own widgets
    // do not, so nothing beneath it reacts.
    n.SetActive(false);
    // Frame in PopupScenes.cpp gives its root no InputBlocker, while another factory may have
    // added its own, so the check avoids a second one.
    if (!n.GetComponent<eng::InputBlocker>()) n.AddComponent<eng::InputBlocker>();
    screens.push_back(ui);
  }
  return screens;
}

}  // namespace

MainShellScreens MainShell::Screens() {
  MainShellScreens s;
  s.stacked = {
      BuildUserCenterView,      BuildTipsPage,     BuildFlyRedView,    BuildFarmLevelUpView,   BuildFarmStarUpView,
      BuildStoreView,           BuildWithDrawView, BuildSignView,      BuildDailyBenefitsView, BuildRouletteView,
      BuildRouletteAdCoinsView, BuildTaskView,     BuildSevenGoalView,
  };
  // Factories such as BuildCrazyView return a derived pointer; it fits ScreenFactory only because
  // the view headers are included above, which lets the compiler convert it to UIBase*.
  s.top = {BuildLevelUpRewardView, BuildOfflineIncomeView, BuildCrazyView,
           BuildDoubleProfitView,  BuildRewardView,        BuildNewFarmView};
  return s;
}

MainShellObjects MainShell::Build(eng::Scene& scene, const MainShellScreens& screens) {
  MainShellObjects out;
  eng::Node* ui = scene.CreateRoot("UI");
  ui->size = {720, 1280};
  eng::Node* stacked = screenkit::Child(ui, "AllUI", {0, 0}, {720, 1280});
  eng::Node* top = screenkit::Child(ui, "TopUI", {0, 0}, {720, 1280});
  std::vector<UIBase*> allUI = BuildLayer(*stacked, screens.stacked);
  std::vector<UIBase*> topUI = BuildLayer(*top, screens.top);
  out.uiManager = ui->AddComponent<UIManager>(std::move(allUI), std::move(topUI));

  eng::Node* tips = scene.CreateRoot("tips");
  // With the screen's lower edge at y = -640, this puts the toast 240 units above it.
  tips->localPosition = {0, -400, 0};  // below the screens' panels, above the farm's lower edge
  out.tips = BuildTipsView(*tips);

  eng::Node* maskRoot = scene.CreateRoot("mask");
  eng::Node* maskNode = screenkit::Child(maskRoot, "MaskImage", {0, 0}, {720, 1280});
  auto* maskImage = maskNode->AddComponent<eng::Image>();
  maskImage->color = {0, 0, 0, 0};
  maskNode->AddComponent<eng::InputBlocker>();
  out.mask = maskRoot->AddComponent<Mask>(maskImage);
  return out;
}
