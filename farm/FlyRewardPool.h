#pragma once
// The flying rewards that the main page hosts on its number layer: made from a template when none is
// free, handed back by each reward as soon as it is free again, reused in that order, never
// destroyed. Red-packet money in audit mode flies nowhere: its grant runs at once.
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "farm/ERewardType.h"
#include "farm/FlyReward.h"
#include "foundation/Pool.h"

class FlyRewardPool {
 public:
  using Factory = Pool<FlyReward>::Factory;

  // endPoint: the wallet display the rewards fly to (the main page's FlyEndPoint). All three are
  // scene references: a missing one raises MissingRefError. goldEndPoint, when given, is where gold
  // flies instead (the gold counter; red-packet money keeps to the wallet).
  FlyRewardPool(eng::Node* numberLayer, Factory factory, eng::Node* endPoint, eng::Node* goldEndPoint = nullptr);

  // Starts a flight from start to the end point; returns the reward used (nullptr when none flies).
  FlyReward* GenerateFlyRed(eng::Vec3 start, ERewardType type, std::function<void()> onFinished = {});
  // The free reward the next flight takes, or nullptr when every one made is busy.
  FlyReward* CheckFlyRed() const { return _pool.NextIdle(); }

  // Every reward made, in the order made.
  const std::vector<FlyReward*>& Rewards() const { return _pool.Made(); }

 private:
  FlyReward* Make(eng::Node& parent);

  Factory _factory;
  eng::Node& _endPoint;
  eng::Node& _goldEndPoint;
  Pool<FlyReward> _pool;
};
