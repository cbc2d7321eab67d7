#pragma once
// Tweens: a node's world position, local position or scale moved to a target over a time, or a value
// running 0 -> 1 over a time with a per-step callback. A tween is run by its node's scene (or the
// current scene) in its tween step (after the routines): it starts in the next frame, takes its start
// value then, and in its last step lands exactly on the target and calls its OnComplete action.
//
//   eng::Tween::Move(*coin, target, 0.5f).OnComplete([this] { Pay(); });
//   eng::Tween::Value(1.0f, [bar](float t) { bar->value = t; }, &bar->node());
//
// The tweens of a node that is destroyed are dropped without completing. Tweens keep running while
// their node is hidden. A Tween value is a handle: copying it refers to the same tween.
#include <functional>
#include <memory>

#include "engine/core/Node.h"

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

namespace detail {
struct TweenState;
}

class Tween {
 public:
  Tween() = default;  // refers to nothing; every operation is a no-op

  static Tween Move(Node& node, Vec3 target, float seconds);  // world position
  static Tween LocalMove(Node& node, Vec3 target, float seconds);
  static Tween Scale(Node& node, Vec3 target, float seconds);  // local scale
  // onStep gets the eased progress in (0, 1], once per frame, 1 in the last step. With an owner the
  // tween is dropped when the owner is destroyed.
  static Tween Value(float seconds, std::function<void(float)> onStep, Node* owner = nullptr);
  // Ends every tween of the node (the node of a move/scale, or the owner of a value tween).
  static void KillAll(const Node& node, bool complete = false);

  Tween& OnComplete(std::function<void()> action);
  Tween& SetEase(Ease ease);
  Tween& SetUnscaled(bool unscaled = true);  // run on real time instead of game time
  // Ends the tween. With complete, it first jumps to its end value and calls OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const;

  // Progress curve of an ease at t in [0, 1].
  static float Apply(Ease ease, float t);

 private:
  explicit Tween(std::shared_ptr<detail::TweenState> s) : s_(std::move(s)) {}
  static Tween Make(std::shared_ptr<detail::TweenState> s);
  std::shared_ptr<detail::TweenState> s_;
};

namespace detail {
struct TweenState {
  enum class Kind { Move, LocalMove, Scale, Value } kind = Kind::Value;
  Node* node = nullptr;  // target (or owner of a value tween); valid while life is
  std::weak_ptr<void> life;
  bool hasNode = false;
  Vec3 from{}, to{};
  float duration = 0;
  double elapsed = 0;
  int64_t sinceFrame = 0;
  bool started = false;
  bool alive = true;
  bool unscaled = false;
  Ease ease = Ease::Linear;
  std::function<void(float)> onStep;
  std::function<void()> onComplete;

  bool NodeGone() const { return hasNode && life.expired(); }
  // One frame; returns false once the tween has ended.
  bool Tick(int64_t frame, float dt, float unscaledDt);
  void ApplyAt(float e, bool last);
  void Finish(bool callComplete);
};
}  // namespace detail

}  // namespace eng
