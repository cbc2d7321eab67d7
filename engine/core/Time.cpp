#include "engine/core/Time.h"

#include <cmath>

namespace eng {

void Time::SetTimeScale(float scale) { timeScale_ = (std::isnan(scale) || scale < 0) ? 0.f : scale; }

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  time_ = unscaledTime_ = 0;
  frameCount_ = 0;
  timeScale_ = 1;
  targetFrameRate_ = 60;
}

void Time::AdvanceFrame(float dt) {
  // A frame never runs backwards: a bad measurement (negative, NaN, infinite) counts as no time.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  ++frameCount_;
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  unscaledTime_ += dt;
  time_ += deltaTime_;
}

}  // namespace eng
