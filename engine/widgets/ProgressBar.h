#pragma once
// A bar showing a value 0..1 through the fill amount of its fill image.
#include "engine/core/Component.h"

namespace eng {

class Image;

class ProgressBar : public Component {
 public:
  explicit ProgressBar(Image* fill = nullptr) : fill_(fill) { Apply(); }

  float value() const { return value_; }
  void SetValue(float v);  // clamped to 0..1; NaN reads as 0
  Image* fill() const { return fill_; }
  void SetFill(Image* fill) {
    fill_ = fill;
    Apply();
  }

 private:
  void Apply();
  Image* fill_ = nullptr;
  float value_ = 0;
};

}  // namespace eng
