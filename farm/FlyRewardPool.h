#pragma once
// The flying rewards that the main page hosts on its number layer: reused once not Playing, made
// from a template when all are busy, never destroyed. Red-packet money in audit mode flies nowhere:
// its grant runs at once.
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "farm/ERewardType.h"
#include "farm/FlyReward.h"

class FlyRewardPool {
 public:
  using Factory = std::function<FlyReward*(eng::Node& parent)>;

  // endPoint: the wallet display the rewards fly to (the main page's FlyEndPoint).
  FlyRewardPool(eng::Node* numberLayer, Factory factory, eng::Node* endPoint)
      : _layer(numberLayer), _factory(std::move(factory)), _endPoint(endPoint) {}

  // Starts a flight from start to the end point; returns the reward used (nullptr when none flies).
  FlyReward* GenerateFlyRed(eng::Vec3 start, ERewardType type, std::function<void()> onFinished = {});
  // The first reward that is not Playing, or nullptr.
  FlyReward* CheckFlyRed() const;

  const std::vector<FlyReward*>& Rewards() const { return _list; }

 private:
  eng::Node* _layer;
  Factory _factory;
  eng::Node* _endPoint;
  std::vector<FlyReward*> _list;
};
