#pragma once
// A scrolling viewport: its node's rectangle shows part of the content node (a child), which the
// player drags; after a release the content keeps moving and slows down (inertia). The content never
// leaves its bounds: offset 0 shows the content's top (left) edge at the viewport's top (left) edge,
// the largest offset its bottom (right) edge at the viewport's bottom (right).
// The view owns the content's local position: move it with SetContentOffset, not by hand.
// The renderer and the pointer routing clip the content to the viewport (a RectMask is implied).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {

class ScrollView : public Component {
 public:
  using Listener = std::function<void(Vec2 offset)>;

  Node* content = nullptr;
  bool vertical = true;
  bool horizontal = false;
  bool scrollingEnabled = true;  // off: drags do nothing (offsets set in code still apply)
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second of coasting

  explicit ScrollView(Node* contentNode = nullptr) : content(contentNode) { SetTraits(kClips); }

  Vec2 contentOffset() const { return offset_; }
  void SetContentOffset(Vec2 offset);  // clamped to the bounds; stops any coasting
  Vec2 MaxOffset() const;
  // 1 = top, 0 = bottom (as a scroll bar reads); 1 when the content fits the viewport.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  // Called with the new offset whenever it changes (drag, coasting or code).
  void AddScrollListener(Listener listener);
  void StopMovement() { velocity_ = {}; }

  // Driven by the pointer dispatcher; positions in world design units.
  void BeginDrag(Vec2 pointer);
  void Drag(Vec2 pointer);
  void EndDrag();

  void Start() override { Apply(); }
  void Update(float dt) override;
  void OnDisable() override {
    dragging_ = false;
    velocity_ = {};
  }

 private:
  Vec2 Clamp(Vec2 o) const;
  void SetOffsetInternal(Vec2 o);
  void Apply();
  Vec2 ToLocalDelta(Vec2 worldDelta) const;

  Vec2 offset_{};
  Vec2 velocity_{};
  Vec2 lastPointer_{};
  Vec2 prevFrameOffset_{};
  bool dragging_ = false;
  std::vector<Listener> listeners_;
};

}  // namespace eng
