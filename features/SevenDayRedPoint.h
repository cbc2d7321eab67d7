#pragma once
// The red point on the main page's seven-day button: shown while a goal of a day that has begun can
// be collected. It looks again a few times a second, not every frame.
#include "engine/core/Component.h"
#include "engine/core/Node.h"

class SevenDayRedPoint : public eng::Component {
 public:
  static constexpr float CheckSeconds = 0.5f;

  explicit SevenDayRedPoint(eng::Node* redPoint);

  void Update(float dt) override;
  // Looks now.
  void Fresh();

  eng::Node* RedPoint;

 private:
  float _wait = 0;
};
