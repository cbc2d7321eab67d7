#pragma once
// A clickable widget. Listeners run in the order they were added when a press and release land on
// the button while it is interactable and active.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Button : public Component {
 public:
  using Listener = std::function<void()>;

  bool interactable = true;

  void AddListener(Listener listener);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  // Runs the listeners (what a click does). A listener may add or remove listeners: this click runs
  // the ones present when it began.
  void Invoke();

 private:
  std::vector<Listener> listeners_;
};

}  // namespace eng
