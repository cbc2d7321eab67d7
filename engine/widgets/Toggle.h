#pragma once
// An on/off switch. A click flips it; the checkmark node (if any) is shown while it is on.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Node;

class Toggle : public Component {
 public:
  using Listener = std::function<void(bool)>;

  bool interactable = true;
  Node* checkmark = nullptr;

  bool isOn() const { return isOn_; }
  // Sets the state; listeners hear of a change only when notify is true and the state changed.
  void SetIsOn(bool on, bool notify = true);
  void AddListener(Listener listener);
  void RemoveAllListeners() { listeners_.clear(); }
  void Awake() override { Refresh(); }

 private:
  void Refresh();
  bool isOn_ = false;
  std::vector<Listener> listeners_;
};

}  // namespace eng
