#pragma once
// What the farm tells the display laid over it: floating numbers where gold, money or goods appear,
// red packets that fly to the wallet, and the crazy-mode speed that animals and vehicles move with.
// The main page is that display; the scene set-up hands it to the farm scene, and farm code asks the
// scene for it. Without one nothing floats, a red packet pays at once and the speed is 1.
#include <functional>

#include "engine/core/Vec.h"
#include "farm/ERewardType.h"
#include "farm/FlyType.h"

namespace eng {
class Node;
}
class FlyNum;
class FlyReward;

class FarmHud {
 public:
  virtual ~FarmHud() = default;

  // A floating number at a world position; pa: the node it moves with (nullptr: none).
  virtual FlyNum* generateFlyNum(FlyType type, double num, eng::Vec3 pos, eng::Node* pa) = 0;
  // A reward that flies from start to its counter; onFinished runs when it arrives.
  virtual FlyReward* GenerateFlyRed(eng::Vec3 start, ERewardType type, std::function<void()> onFinished) = 0;
  // The red-packet wallet, where money numbers appear.
  virtual const eng::Node& moneyEndPoint() const = 0;
  // The crazy multiplier while crazy mode runs, else 1.
  virtual float crazyMulSpeed() const = 0;
};
