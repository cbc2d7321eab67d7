#pragma once
// Test helper: the main scene over a fresh save store (FarmWorld), with a screen manager that has a
// screen of every name the main page opens, in the layer it opens it in. When the scene brings its
// own screen manager, that one is used. The screens here remember the arguments they were last opened
// with and, like every popup, take all input beneath them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "engine/widgets/InputBlocker.h"
#include "tests/farm/FarmWorld.h"
#include "ui/UIManager.h"

namespace testing_support {

class NamedScreen : public UIBase {
 public:
  void OnEnter(const UIArgs& obj) override {
    UIBase::OnEnter(obj);
    lastArgs = obj;
  }
  UIArgs lastArgs;
};

class MainPageWorld : public FarmWorld {
 protected:
  static inline const std::vector<std::string> kScreens = {"ui_sign",      "ui_task",     "ui_withDrawVideo",
                                                           "ui_sevengoal", "ui_usercenter", "ui_withdraw",
                                                           "ui_flyred",    "ui_roulette"};
  static inline const std::vector<std::string> kPopups = {"ui_doubleprofit", "ui_crazy", "ui_levelupreward",
                                                          "ui_offlineincome"};

  // Builds the main scene and lets it run for `settle` seconds.
  void BuildPage(float settle = 0.5f) {
    objs_ = MainScene::Build(h_->scene());
    if (!UIManager::Instance()) AddScreens();
    Step(settle);
  }

  UIManager& ui() { return *UIManager::Instance(); }
  // Name of the visible popup / stacked screen, "" when none.
  std::string Top() { return ui().CurrentTopUI() ? ui().CurrentTopUI()->name() : ""; }
  std::string Screen() { return ui().CurrentUI() ? ui().CurrentUI()->name() : ""; }
  NamedScreen* Popup(const std::string& name) { return dynamic_cast<NamedScreen*>(ui().FindTopUI(name)); }

  std::string Path(const std::string& part) { return "main/MainPage/" + part; }

 private:
  void AddScreens() {
    eng::Node* root = h_->CreateRoot("screens");
    std::vector<UIBase*> stacked, top;
    for (const auto& name : kScreens) stacked.push_back(MakeScreen(*root, name));
    for (const auto& name : kPopups) top.push_back(MakeScreen(*root, name));
    root->AddComponent<UIManager>(stacked, top);
  }
  static UIBase* MakeScreen(eng::Node& root, const std::string& name) {
    eng::Node* n = root.CreateChild(name);
    n->size = {720, 1280};
    n->AddComponent<eng::Image>()->color = {0, 0, 0, 0.4f};
    n->AddComponent<eng::InputBlocker>();
    n->SetActive(false);
    return n->AddComponent<NamedScreen>();
  }
};

}  // namespace testing_support
