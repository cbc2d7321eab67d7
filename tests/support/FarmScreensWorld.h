#pragma once
// Test helper: the main scene with its screens, and taps on a farm's or a screen's buttons through the
// real pointer path (farms share one node name, so they are reached by node, not by path).
#include <string>

#include "engine/widgets/Affine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PointerDispatcher.h"
#include "farm/Farm.h"
#include "foundation/LocalizationManager.h"
#include "tests/support/FarmWorld.h"
#include "ui/UIManager.h"

namespace testing_support {

class FarmScreensWorld : public FarmWorld {
 protected:
  // Taps the centre of the button's node; true when the tap reached it.
  bool Tap(eng::Button* button) {
    eng::Node& n = button->node();
    if (!n.ActiveInHierarchy()) return false;
    eng::PointerDispatcher& d = h_->input().dispatcher();
    d.ClearLastClicked();
    h_->Tap(eng::Affine::World(n).Apply({0, 0}));
    return d.lastClicked() == &n;
  }
  // The farm's own "升级" button.
  bool TapFarmUp(int type) { return Tap(shown(type).btnUp); }

  UIManager& ui() { return *UIManager::Instance(); }
  std::string Shown() const {
    const UIBase* s = UIManager::Instance()->CurrentUI();
    return s ? s->name() : std::string();
  }
  std::string ShownTop() const {
    const UIBase* s = UIManager::Instance()->CurrentTopUI();
    return s ? s->name() : std::string();
  }
  static std::string Text(const std::string& key) { return LocalizationManager::Lookup(key); }
  bool Grey(const std::string& path) { return h_->Find(path)->GetComponent<eng::Image>()->grey(); }
};

}  // namespace testing_support
