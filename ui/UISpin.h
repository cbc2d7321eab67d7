#pragma once
// Turns its node at a steady rate while it is shown, counter-clockwise for a positive rate (the sun
// rays behind a reward). Game time: it stops with the game.
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

class UISpin : public eng::Component {
 public:
  explicit UISpin(float degreesPerSecond) : DegreesPerSecond(degreesPerSecond) {}

  float DegreesPerSecond;

  void Update(float dt) override {
    node().localRotation = std::fmod(node().localRotation + DegreesPerSecond * dt, 360.0f);
  }
};
