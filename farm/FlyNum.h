#pragma once
// A number that rises above the place where something was earned, with the icon of its kind: "+"
// and the abbreviated value, rising 50 units in ShowTime (0.5 s), resting 1 s, then handed back to its
// pool (onRecover). Built from a template by the pool; exactly one of the three icons shows.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/widgets/Text.h"
#include "farm/FlyType.h"

class FlyNum : public eng::Component {
 public:
  static constexpr float RestSeconds = 1.0f;

  // All four are template references: a missing one raises MissingRefError.
  FlyNum(eng::Node* egg, eng::Node* gold, eng::Node* money, eng::Text* text);

  eng::Node* eggObj;
  eng::Node* goldObj;
  eng::Node* moneyObj;
  eng::Text* numText;
  float ShowTime = 0.5f;
  // Where the number goes after its rest (the pool's recoverFlyNum). Without one it only hides.
  std::function<void(FlyNum*)> onRecover;

  // Shows the icon of type and "+<number>", and (re)starts the rise from the current position.
  void setData(FlyType type, double num);
  float distance() const { return _distance; }

 private:
  eng::Routine ShowFly();

  float _distance = 50;
};
