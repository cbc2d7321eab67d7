/*
 * Drops empty listeners, whose call would throw, and invokes a copy of the list.
 */
#include "engine/widgets/Button.h"

namespace eng {

void Button::AddListener(Listener listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Button::Invoke() {
  const auto snapshot = listeners_;
  for (const auto& l : snapshot) l();
}

}  // namespace eng
