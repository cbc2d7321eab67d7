/*
 * Moves a content node behind a viewport by an offset that is clamped on every change. Code, drags
 * and coasting all go through SetOffsetInternal, which clamps, places the content and then
 * notifies listeners. During a drag Update only measures the speed; after EndDrag it uses that
 * speed to coast until it fades or an edge is reached.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/Affine.h"

namespace eng {

Vec2 ScrollView::MaxOffset() const {
  if (!content) return {};
  const Vec2 view = node().size;
  // Content smaller than the viewport gives 0, so it cannot scroll. A height of 1000 in a view of
  // 400 gives 600.
  return {std::max(0.f, content->size.x - view.x), std::max(0.f, content->size.y - view.y)};
}

Vec2 ScrollView::Clamp(Vec2 o) const {
  const Vec2 mx = MaxOffset();
  // NaN and infinity become 0, not the nearest bound.
  auto fix = [](float v, float hi) { return std::isfinite(v) ? std::clamp(v, 0.f, hi) : 0.f; };
  return {fix(o.x, mx.x), fix(o.y, mx.y)};
}

void ScrollView::Apply() {
  if (!content) return;
  const Vec2 view = node().size;
  // Positions are between centres, with y pointing up. For height 1000 in a view of 400, offset 0
  // gives y = -300 (tops aligned) and offset 600 gives y = 300 (bottoms aligned).
  content->localPosition.x = (content->size.x - view.x) / 2 - offset_.x;
  content->localPosition.y = (view.y - content->size.y) / 2 + offset_.y;
}

void ScrollView::SetOffsetInternal(Vec2 o) {
  o = Clamp(o);
  const bool changed = !(o == offset_);
  offset_ = o;
  // Done even for an unchanged offset, since the sizes may have changed.
  Apply();
  if (!changed) return;
  const auto snapshot = listeners_;
  for (const auto& l : snapshot) l(offset_);
}

void ScrollView::SetContentOffset(Vec2 offset) {
  velocity_ = {};
  SetOffsetInternal(offset);
}

float ScrollView::verticalNormalizedPosition() const {
  const float mx = MaxOffset().y;
  // With a maximum of 600, offset 150 reads as 0.75.
  return mx <= 0 ? 1.f : 1.f - offset_.y / mx;
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
  if (std::isnan(v)) v = 1;
  v = std::clamp(v, 0.f, 1.f);
  SetContentOffset({offset_.x, (1.f - v) * MaxOffset().y});
}

void ScrollView::AddScrollListener(Listener listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

Vec2 ScrollView::ToLocalDelta(Vec2 worldDelta) const {
  const Affine w = Affine::World(node());
  const auto inv = w.Inverse();
  // A transform that cannot be inverted yields no movement.
  if (!inv) return {};
  // Deltas transform without the translation.
  return {inv->a * worldDelta.x + inv->c * worldDelta.y, inv->b * worldDelta.x + inv->d * worldDelta.y};
}

void ScrollView::BeginDrag(Vec2 pointer) {
  if (!scrollingEnabled) return;
  dragging_ = true;
  velocity_ = {};
  lastPointer_ = pointer;
  prevFrameOffset_ = offset_;
}

void ScrollView::Drag(Vec2 pointer) {
  if (!dragging_) return;
  const Vec2 d = ToLocalDelta(pointer - lastPointer_);
  // Updated even when the offset is held at an edge, so dragging back moves the content at once.
  lastPointer_ = pointer;
  // Dragging up reveals what lies below: the offset grows; dragging left reveals the right.
  Vec2 o = offset_;
  if (vertical) o.y += d.y;
  if (horizontal) o.x -= d.x;
  SetOffsetInternal(o);
}

void ScrollView::EndDrag() {
  dragging_ = false;
  // With inertia, the speed measured by Update stays and becomes the throw.
  if (!inertia) velocity_ = {};
}

void ScrollView::Update(float dt) {
  if (dt <= 0) return;
  if (dragging_) {
    // Speed of the last frame, smoothed so that one jittery frame does not decide the throw.
    const Vec2 v = (offset_ - prevFrameOffset_) * (1.f / dt);
    // From rest, a steady speed of 100 reads as 80 after one frame and 96 after two.
    velocity_ = velocity_ * 0.2f + v * 0.8f;
    prevFrameOffset_ = offset_;
    return;
  }
  // Keeps the content inside its bounds when it or the viewport changed size.
  const Vec2 clamped = Clamp(offset_);
  if (!(clamped == offset_)) SetOffsetInternal(clamped);
  else Apply();
  if (velocity_.x == 0 && velocity_.y == 0) return;
  // At offset 580 of 600, speed 500 and dt 0.1 aim for 630; the clamp gives 600 and the vertical
  // speed drops to 0.
  const Vec2 target = offset_ + velocity_ * dt;
  const Vec2 reached = Clamp(target);
  // Hitting an edge stops the movement along that axis.
  if (reached.x != target.x) velocity_.x = 0;
  if (reached.y != target.y) velocity_.y = 0;
  SetOffsetInternal(reached);
  // Raising the rate to dt makes the slowdown independent of the frame rate: two half-second steps
  // slow as much as one full second.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // The decay alone would only approach zero, so speeds below 1 unit per second are cut off.
  if (std::fabs(velocity_.x) < 1.f) velocity_.x = 0;
  if (std::fabs(velocity_.y) < 1.f) velocity_.y = 0;
}

}  // namespace eng
