/*
 * Updates the checkmark before listeners hear of a change, and calls a copy of their list so that
 * a listener may add or remove listeners.
 */
#include "engine/widgets/Toggle.h"

#include "engine/core/Node.h"

namespace eng {

void Toggle::SetIsOn(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  Refresh();
  if (!changed || !notify) return;
  const auto snapshot = listeners_;
  for (const auto& l : snapshot) l(on);
}

void Toggle::AddListener(Listener listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Toggle::Refresh() {
  if (checkmark) checkmark->SetActive(isOn_);
}

}  // namespace eng
