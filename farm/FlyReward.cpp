#include "farm/FlyReward.h"

#include <algorithm>
#include <cmath>

#include "foundation/RefCheck.h"
#include "ui/AudioManager.h"

namespace {
float Distance(eng::Vec3 a, eng::Vec3 b) {
  const eng::Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

FlyReward::FlyReward(std::vector<eng::Image*> items) : Items(std::move(items)) {
  RefCheck::All("FlyReward", {{"Items", Items}});
}

void FlyReward::Init(eng::Vec3 start, eng::Vec3 target, ERewardType type, std::function<void()> onFinished) {
  // A flight still under way owes its grant: pay it before the new flight takes the slot.
  if (_flying) Finish(false);
  const char* sprite = type == ERewardType::Money ? "ui_icon_hb_1" : "ui_icon_jb";
  for (eng::Image* item : Items) {
    item->SetSprite(sprite, "ui");
    item->SetNativeSize();
  }
  node().SetWorldPosition(start);
  _target = target;
  _speed = Speed;
  _onFinished = std::move(onFinished);
  _waitTime = 0;
  _playingTime = 0;
  node().SetActive(false);  // off and on again restarts its effects
  node().SetActive(true);
  _index = 0;
  _playing = _flying = true;
  for (eng::Image* item : Items) {
    item->node().SetWorldPosition(start);
    item->node().SetActive(true);
  }
  AudioManager::Instance()->PlayMoney();
  // Without images there is nothing to wait for: grant at once.
  if (Items.empty()) Finish(false);
}

void FlyReward::Finish(bool handBack) {
  _flying = false;
  if (handBack && !_playing && onIdle) onIdle(this);
  // Emptied before the call: the action may start the next flight on this very object.
  std::function<void()> action = std::move(_onFinished);
  _onFinished = nullptr;
  if (action) action();
}

void FlyReward::Update(float dt) {
  if (_flying) {
    _waitTime += dt;
    const int last = static_cast<int>(Items.size()) - 1;
    // Releases by elapsed time: image 1 from 0.1 s, ..., 4 from 0.4 s, one more every 0.1 s up to the
    // last image (the slack keeps float sums of frame times from landing a frame late).
    _index = std::clamp(static_cast<int>(std::floor(_waitTime / ReleaseStep + 1e-4f)), 0, last);
    const float step = dt * _speed;
    for (int i = 0; i <= _index && _flying; ++i) {
      eng::Node& n = Items[static_cast<size_t>(i)]->node();
      if (!n.activeSelf()) continue;  // landed already
      const eng::Vec3 pos = n.WorldPosition();
      const float dist = Distance(pos, _target);
      if (dist < step) {
        n.SetWorldPosition(_target);
        n.SetActive(false);
        if (i == last) Finish(true);
      } else {
        n.SetWorldPosition(pos + (_target - pos) * (step / dist));
      }
    }
  }
  if (_playing) {
    _playingTime += dt;
    if (_playingTime + 1e-4f >= BusySeconds) {  // float sums of frame times land a hair short
      _playing = false;
      _playingTime = 0;
      if (!_flying && onIdle) onIdle(this);
    }
  }
}
