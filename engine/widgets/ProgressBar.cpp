/*
 * Keeps the bar's value within range and passes it to the fill image, if there is one.
 */
#include "engine/widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/Image.h"

namespace eng {

void ProgressBar::SetValue(float v) {
  value_ = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
  Apply();
}

void ProgressBar::Apply() {
  if (fill_) fill_->SetFillAmount(value_);
}

}  // namespace eng
