#pragma once
// Base of every screen. A screen is a scene object that exists from the start, hidden, and is shown
// and hidden by name through the UIManager. Add the component after the screen's subtree is built:
// its creation hook wires the click report of every button already under it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "ui/UIArgs.h"

class UIBase : public eng::Component {
 public:
  // Optional entry animation: the panel that pops (scales up from PopFrom to its own scale) each
  // time the screen is entered. Set with the scene; nullptr means no animation.
  eng::Node* pop = nullptr;
  static constexpr float PopFrom = 0.85f;
  static constexpr float PopSeconds = 0.2f;

  // Creation hook: registers the click report of every button under the screen, with the screen's
  // own object name as window name.
  void Awake() override;

  // Called once by the manager at its initialisation.
  virtual void Init() {}
  // Called each time the screen is shown, with the arguments of the show call; plays pop.
  virtual void OnEnter(const UIArgs& obj);
  // Called after OnEnter, for stacked screens only.
  virtual void OnAfterShow() {}
  // Called when the screen is closed through a close call (not when another screen covers it).
  virtual void OnClose() {}
  virtual void OnShowCloseBtn() {}

  const std::string& name() const { return node().name(); }

 private:
  eng::Vec3 popScale_{0, 0, 0};  // the panel's own scale, taken at the first entry
  bool popScaleKnown_ = false;
};
