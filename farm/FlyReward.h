#pragma once
// A burst of coin (or red-packet) images that leave the start one after another, 0.1 s apart, fly
// straight to the wallet display at 1500 units per second, and on the last one's arrival run the
// action that grants the reward. Built from a template with five images by the pool.
//
// Reuse: the object is busy (Playing) for 1.6 s after Init and, beyond that, for as long as its
// images are still in flight, so a long flight is never cut short by a reuse: the grant of every
// Init runs exactly once. Should Init be called on an object still in flight anyway, the pending
// grant is paid first.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/widgets/Image.h"
#include "farm/ERewardType.h"

class FlyReward : public eng::Component {
 public:
  static constexpr float Speed = 1500;        // layout units per second
  static constexpr float ReleaseStep = 0.1f;  // seconds between two images leaving
  static constexpr float BusySeconds = 1.6f;

  explicit FlyReward(std::vector<eng::Image*> items);

  // The flying images (scene references: a missing one raises MissingRefError). Five are expected;
  // the last one's arrival ends the flight.
  std::vector<eng::Image*> Items;
  // Called each time the reward becomes free again (busy time over, no image in flight): its pool
  // takes it back. It runs before the grant of a flight that ends after the busy time, so a grant
  // that starts the next flight may reuse this very object.
  std::function<void(FlyReward*)> onIdle;

  void Init(eng::Vec3 start, eng::Vec3 target, ERewardType type, std::function<void()> onFinished = {});
  // Busy: not to be reused (1.6 s after Init, and while images fly).
  bool Playing() const { return _playing || _flying; }
  bool Flying() const { return _flying; }
  int index() const { return _index; }
  // Where the images of the current flight go.
  eng::Vec3 target() const { return _target; }

  void Update(float dt) override;

 private:
  // Ends the flight and runs its grant; handBack: a flight past its busy time frees the object.
  void Finish(bool handBack);

  eng::Vec3 _target{};
  float _speed = Speed;
  std::function<void()> _onFinished;
  bool _playing = false;
  bool _flying = false;
  float _playingTime = 0;
  float _waitTime = 0;
  int _index = 0;
};
