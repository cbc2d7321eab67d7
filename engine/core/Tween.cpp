/*
 * Builds tween states, registers them with a scene and advances them. Handle and scene share one
 * state, so settings chained after creation still reach it. Tick reads the start value, adds time
 * and passes eased progress to ApplyAt, while Kill ends a tween early through Finish.
 */
#include "engine/core/Tween.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "common/Log.h"

namespace eng {

namespace {
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

std::shared_ptr<detail::TweenState> NodeTween(detail::TweenState::Kind kind, Node& node, Vec3 target, float seconds) {
  auto s = std::make_shared<detail::TweenState>();
  s->kind = kind;
  s->node = &node;
  // The raw pointer does not keep the node alive; NodeGone tests this weak reference before the
  // node is touched.
  s->life = node.Lifetime();
  s->hasNode = true;
  s->to = target;
  s->duration = seconds;
  return s;
}
}  // namespace

float Tween::Apply(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

Tween Tween::Make(std::shared_ptr<detail::TweenState> s) {
  Scene* scene = s->node ? s->node->scene() : nullptr;
  if (!scene) scene = Scene::Current();
  if (!scene) {
    Log::Error("Tween could not start: there is no scene to run it");
    return {};
  }
  // Tick skips frames up to this one: a tween made in frame 10 first moves in frame 11.
  s->sinceFrame = Time::frameCount();
  scene->AddTween(s);
  return Tween(std::move(s));
}

Tween Tween::Move(Node& node, Vec3 target, float seconds) {
  return Make(NodeTween(detail::TweenState::Kind::Move, node, target, seconds));
}
Tween Tween::LocalMove(Node& node, Vec3 target, float seconds) {
  return Make(NodeTween(detail::TweenState::Kind::LocalMove, node, target, seconds));
}
Tween Tween::Scale(Node& node, Vec3 target, float seconds) {
  return Make(NodeTween(detail::TweenState::Kind::Scale, node, target, seconds));
}

Tween Tween::Value(float seconds, std::function<void(float)> onStep, Node* owner) {
  auto s = std::make_shared<detail::TweenState>();
  s->kind = detail::TweenState::Kind::Value;
  s->duration = seconds;
  s->onStep = std::move(onStep);
  if (owner) {
    s->node = owner;
    s->life = owner->Lifetime();
    s->hasNode = true;
  }
  return Make(std::move(s));
}

void Tween::KillAll(const Node& node, bool complete) {
  Scene* scene = node.scene();
  if (!scene) scene = Scene::Current();
  if (scene) scene->KillTweensOf(&node, complete);
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (s_) s_->onComplete = std::move(action);
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (s_) s_->ease = ease;
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (s_) s_->unscaled = unscaled;
  return *this;
}
void Tween::Kill(bool complete) {
  if (s_ && s_->alive) s_->Finish(complete);
}
bool Tween::IsActive() const { return s_ && s_->alive && !s_->NodeGone(); }

namespace detail {

void TweenState::ApplyAt(float e, bool last) {
  switch (kind) {
    case Kind::Move:
      node->SetWorldPosition(last ? to : Lerp(from, to, e));
      break;
    case Kind::LocalMove:
      node->localPosition = last ? to : Lerp(from, to, e);
      break;
    case Kind::Scale:
      node->localScale = last ? to : Lerp(from, to, e);
      break;
    case Kind::Value:
      if (onStep) onStep(last ? 1.f : e);
      break;
  }
}

void TweenState::Finish(bool callComplete) {
  // Cleared before any callback runs, so a Kill from inside one does nothing and completion cannot
  // run twice.
  alive = false;
  if (!callComplete || NodeGone()) return;
  if (!started) {
    started = true;
    if (kind == Kind::Move) from = node->WorldPosition();
  }
  ApplyAt(1, true);
  // Moved to a local first, so the action stays valid while it runs even if it replaces onComplete
  // through a handle.
  if (auto done = std::move(onComplete)) done();
}

bool TweenState::Tick(int64_t frame, float dt, float unscaledDt) {
  if (!alive) return false;
  if (NodeGone()) {
    alive = false;
    return false;
  }
  if (frame <= sinceFrame) return true;
  if (!started) {
    started = true;
    // The start value is read at the first step, not at creation, so changes made to the node in
    // between count.
    switch (kind) {
      case Kind::Move:
        from = node->WorldPosition();
        break;
      case Kind::LocalMove:
        from = node->localPosition;
        break;
      case Kind::Scale:
        from = node->localScale;
        break;
      case Kind::Value:
        break;
    }
  }
  elapsed += unscaled ? unscaledDt : dt;
  // A zero, negative or NaN duration ends in the first step, and the division below is then
  // skipped. The tolerance absorbs rounding: with duration 0.5, an elapsed 0.4999995 is already
  // the last step.
  const bool last = !(duration > 0) || elapsed >= duration - 1e-6;
  ApplyAt(Tween::Apply(ease, last ? 1.f : static_cast<float>(elapsed / duration)), last);
  if (!last) return alive;  // the step callback may have killed it
  // A Kill from the step callback has already ended the tween, so completion must not run here.
  if (!alive) return false;
  alive = false;
  if (auto done = std::move(onComplete)) done();
  return false;
}

}  // namespace detail
}  // namespace eng
