/*
 * Sends reward images flying to a wallet or gold display and sees that the grant is run. A request
 * takes a free reward, picks the end point by type and hands the grant to the flight. Where no
 * flight is possible or wanted, the grant runs inside the call.
 */
#include "farm/FlyRewardPool.h"

#include "common/Log.h"
#include "foundation/AuditMode.h"
#include "foundation/RefCheck.h"

namespace {
// Checked before the pool and the end points are built from them.
FlyRewardPool::Factory Checked(FlyRewardPool::Factory factory, eng::Node* numberLayer, eng::Node* endPoint) {
  RefCheck::All("FlyRewardPool", {{"endPoint", endPoint}, {"numberLayer", numberLayer}, {"factory", factory}});
  return factory;
}
}  // namespace

// Members initialise in declaration order, so _factory must stay declared first: its check runs
// before endPoint and numberLayer are dereferenced.
FlyRewardPool::FlyRewardPool(eng::Node* numberLayer, Factory factory, eng::Node* endPoint, eng::Node* goldEndPoint)
    : _factory(Checked(std::move(factory), numberLayer, endPoint)),
      _endPoint(*endPoint),
      _goldEndPoint(goldEndPoint ? *goldEndPoint : _endPoint),
      _pool(*numberLayer, [this](eng::Node& p) { return Make(p); }) {}

FlyReward* FlyRewardPool::Make(eng::Node& parent) {
  FlyReward* reward = _factory(parent);
  if (reward) reward->onIdle = _pool.Returner();
  return reward;
}

FlyReward* FlyRewardPool::GenerateFlyRed(eng::Vec3 start, ERewardType type, std::function<void()> onFinished) {
  if (type == ERewardType::Money && AuditMode::On()) {
    // A nullptr result still means the grant has run; a caller that granted again would pay twice.
    if (onFinished) onFinished();
    return nullptr;
  }
  FlyReward* reward = _pool.Take();
  if (!reward) {
    // Nothing can fly: the reward is still granted.
    eng::Log::Error("flying reward cannot be made: the template made nothing");
    if (onFinished) onFinished();
    return nullptr;
  }
  const eng::Node& end = type == ERewardType::Gold ? _goldEndPoint : _endPoint;
  reward->Init(start, end.WorldPosition(), type, std::move(onFinished));
  return reward;
}
