#include "farm/FlyRewardPool.h"

#include "engine/io/Log.h"
#include "services/SDKManager.h"

FlyReward* FlyRewardPool::CheckFlyRed() const {
  for (FlyReward* r : _list)
    if (!r->Playing()) return r;
  return nullptr;
}

FlyReward* FlyRewardPool::GenerateFlyRed(eng::Vec3 start, ERewardType type, std::function<void()> onFinished) {
  const SDKManager* sdk = SDKManager::Instance();
  if (type == ERewardType::Money && sdk && sdk->InAudit()) {
    if (onFinished) onFinished();
    return nullptr;
  }
  FlyReward* reward = CheckFlyRed();
  if (!reward && _layer && _factory) {
    reward = _factory(*_layer);
    if (reward) _list.push_back(reward);
  }
  if (!reward) {
    // Nothing can fly: the reward is still granted.
    eng::Log::Error("flying reward cannot be made: no template");
    if (onFinished) onFinished();
    return nullptr;
  }
  const eng::Vec3 target = _endPoint ? _endPoint->WorldPosition() : eng::Vec3{};
  reward->Init(start, target, type, std::move(onFinished));
  return reward;
}
