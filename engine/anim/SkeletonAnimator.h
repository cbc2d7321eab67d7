#pragma once
// Plays a skeleton on a node. Giving it a SkeletonData builds the drawing under its node:
//
//   <node>                       this component
//     "skeleton"                 mirroring (x scale -1) is applied here
//       "bones"                  one node per bone, nested like the bones (follow them to attach things)
//         <root bone>/<child>...
//       <slot> <slot> ...        one node per slot with an eng::Image, in drawing order
//
// so the ordinary renderer draws it, and the pointer passes through it (the "skeleton" node is
// pointer-transparent: tap targets go beside it, not under its bones). Slot nodes carry their bone's pose composed with
// the slot's offset (a shear from non-uniform scale under a rotated child is dropped).
//
// Animations play on numbered tracks; each frame the pose is the setup pose with the tracks applied
// in track order (a higher track overrides what a lower one keys). Time advances by the frame time
// times timeScale. A looping animation wraps; a non-looping one holds its last frame and reports its
// completion once through the completion handler. The pose is applied at once when an animation is
// set (to a skeleton in sight), so a fresh animation shows its first frame before the next Update.
//
// Out of sight, a skeleton keeps its clock (times, loops, completions) but is not posed: Update poses
// it only while its bounds, grown by a margin, reach into the part of the view its node can show in
// (the frame's view pass, Node::view()). The margin is wider than anything moves in a frame, so a
// skeleton coming into sight is posed before it is drawn. The skeleton node carries the bounds of
// every pose shown so far as its content bounds, so the renderer skips it out of sight as well.
// A skeleton under a closed sight gate (Node::SetSightGate) gets no frame calls at all; when it gets
// them again it catches up on the game time it missed since it last had one or since its animation
// was set (a completion due meanwhile is reported then); hidden, its clock stands still.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/widgets/Affine.h"
#include "engine/widgets/Color.h"

namespace eng {

class Image;

class SkeletonAnimator : public Component {
 public:
  // Called when a non-looping animation reaches its end: (track, animation name).
  using CompleteHandler = std::function<void(int, const std::string&)>;

  float timeScale = 1;  // playback speed factor (negative values play nothing)

  // Design units around a skeleton's bounds that still count as in sight.
  static constexpr float kViewMargin = 160;
  // true poses every playing skeleton every frame, in sight or not (the old way, for comparisons).
  static inline bool poseOutOfSight = false;

  // Replaces the skeleton (and its nodes) and clears every track; the new skeleton shows its setup
  // pose. nullptr removes the look.
  void SetSkeleton(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* skeleton() const { return data_.get(); }

  // Plays `animation` on `track` from its start. An unknown name (or no skeleton) logs an error and
  // keeps whatever the track was playing; returns whether it was set.
  bool SetAnimation(int track, const std::string& animation, bool loop);
  void ClearTrack(int track);
  void ClearTracks();  // nothing plays; the pose stays where it was
  void SetToSetupPose();

  // What a track plays: its animation name ("" when none), loop flag, time, and whether a
  // non-looping animation has reached its end.
  std::string CurrentAnimation(int track = 0) const;
  bool IsLooping(int track = 0) const;
  float TrackTime(int track = 0) const;
  bool IsComplete(int track = 0) const;

  void SetMirror(bool mirror);
  bool mirrored() const { return mirror_; }
  // Tint of the whole skeleton, multiplied into every slot's colour.
  void SetColor(Color c);
  Color color() const { return color_; }

  void OnComplete(CompleteHandler handler) { onComplete_ = std::move(handler); }

  // The built nodes (nullptr when unknown).
  Node* BoneNode(const std::string& bone) const;
  Node* SlotNode(const std::string& slot) const;
  Image* SlotImage(const std::string& slot) const;

  // Current pose of a bone relative to its parent (setup pose plus the tracks).
  struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  };
  const BonePose* Pose(const std::string& bone) const;
  // Whether the last Update left the pose behind the clock (the skeleton was out of sight).
  bool posePending() const { return posePending_; }
  // Current alpha of a slot: its keyed value, else the alpha of its setup colour.
  float SlotAlpha(const std::string& slot) const;

  void Update(float dt) override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  struct Track {
    const AnimationData* animation = nullptr;
    bool loop = false;
    float time = 0;
    bool complete = false;
    double setAt = 0;  // the game time it started from (Time::time() before the frame it was set in)
  };
  void Build();
  void Teardown();
  void Apply();
  void Hold();  // before tracks are cleared: keeps what a pending pose is to be made from
  bool InSight() const;
  const Track* TrackAt(int track) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<BonePose> pose_;
  std::vector<float> slotAlpha_;
  std::vector<Affine> world_;  // bone poses in skeleton space, reused every frame
  Node* root_ = nullptr;       // the "skeleton" node
  Node* bonesRoot_ = nullptr;  // the "bones" node
  std::optional<Box> bounds_;  // every pose shown so far, in skeleton space
  bool posePending_ = false;
  int64_t lastFrame_ = 0;    // the frame of the last frame call (or of enabling)
  double lastClock_ = 0;     // Time::time() then
  std::vector<Track> held_;  // tracks cleared while a pose was pending
  std::vector<Node*> boneNodes_;
  std::vector<Node*> slotNodes_;
  std::vector<Image*> slotImages_;
  std::weak_ptr<void> rootLife_;
  bool mirror_ = false;
  Color color_ = Color::White();
  CompleteHandler onComplete_;
};

}  // namespace eng
