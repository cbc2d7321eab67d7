/*
 * Plays keyframed skeleton animations on a tree of nodes. Setting a skeleton builds one nested
 * node per bone and one flat image node per slot; each frame the tracks' clocks advance, and a
 * pose is worked out from the setup pose plus the tracks and written to those nodes. Posing is
 * skipped while the skeleton is out of sight: the clocks run on and a pending flag makes up for it
 * later. Tracks point into the skeleton data, so they are dropped whenever the data changes.
 */
#include "engine/anim/SkeletonAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "common/Log.h"
#include "engine/widgets/Affine.h"
#include "engine/widgets/Image.h"

namespace eng {
namespace {

// SetAnimation grows the track list up to the index it is given, so this also limits how long the
// list can get.
constexpr int kMaxTracks = 16;
// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.f / 3.14159265358979f;

// With equal times the last key wins: for times 0, 1, 1, 2 and t = 1 the answer is 2. A t before
// the first key gives 0.
template <typename Key>
size_t Segment(const std::vector<Key>& keys, float t) {
  // Index of the last key at or before t (keys are in time order).
  const auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Holds the first and last values outside the keys' range and blends linearly inside it: keys (0
// s, 10) and (2 s, 20) give 12.5 at 0.5 s. The list must not be empty, which Apply checks. After
// the two early returns t lies before the last key, so keys[i + 1] exists.
float Sample(const std::vector<ScalarKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const size_t i = Segment(keys, t);
  const ScalarKey& a = keys[i];
  const ScalarKey& b = keys[i + 1];
  const float span = b.time - a.time;
  const float k = span > 0 ? (t - a.time) / span : 1.f;
  return a.value + (b.value - a.value) * k;
}

Vec2 Sample(const std::vector<VectorKey>& keys, float t) {
  if (t <= keys.front().time) return {keys.front().x, keys.front().y};
  if (t >= keys.back().time) return {keys.back().x, keys.back().y};
  const size_t i = Segment(keys, t);
  const VectorKey& a = keys[i];
  const VectorKey& b = keys[i + 1];
  const float span = b.time - a.time;
  const float k = span > 0 ? (t - a.time) / span : 1.f;
  return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
}

// The first two numbers are where the x axis goes, the next two the y axis: a turn of 90 degrees
// with sx = 2 sends x to (0, 2).
Affine LocalOf(float x, float y, float rotation, float sx, float sy) {
  const float r = rotation / kDegrees;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

// Position, turn and scale of an affine without its shear: M = T * R(angle) * S(sx, sy). Returns the
// transform the node now has (the same without trigonometry: cos = a / sx, sin = b / sx).
Affine Decompose(const Affine& m, Node& n) {
  const float sx = std::hypot(m.a, m.b);
  n.localPosition.x = m.tx;
  n.localPosition.y = m.ty;
  // An x axis squeezed to nothing has no angle, and dividing by its length would give no usable
  // number.
  if (sx < 1e-9f) {
    n.localRotation = 0;
    n.localScale.x = 0;
    n.localScale.y = std::hypot(m.c, m.d);
    return {0, 0, 0, n.localScale.y, m.tx, m.ty};
  }
  n.localRotation = std::atan2(m.b, m.a) * kDegrees;
  n.localScale.x = sx;
  // Taking the height from the determinant keeps its sign, so a mirrored slot gets a negative y
  // scale. With axes (2, 0) and (1, 3) the determinant is 6 and the height 3; the 1 is shear and
  // is lost.
  n.localScale.y = m.Determinant() / sx;
  const float k = n.localScale.y / sx;
  return {m.a, m.b, -m.b * k, m.a * k, m.tx, m.ty};
}

}  // namespace

// The tracks are cleared before the old data is released, because they hold bare pointers to its
// animations. Null data just leaves the node without a skeleton.
void SkeletonAnimator::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
  Teardown();
  tracks_.clear();
  data_ = std::move(data);
  if (data_) Build();
}

void SkeletonAnimator::Build() {
  root_ = node().CreateChild("skeleton");
  root_->SetPointerTransparent(true);  // a look: the game's tap targets sit beside it
  rootLife_ = root_->Lifetime();
  root_->localScale.x = mirror_ ? -1.f : 1.f;
  Node* bones = root_->CreateChild("bones");
  bonesRoot_ = bones;
  for (const BoneData& b : data_->bones()) {
    // Looks the parent up among the nodes already made, so the data must list parents before their
    // children.
    Node* parent = b.parent < 0 ? bones : boneNodes_[static_cast<size_t>(b.parent)];
    boneNodes_.push_back(parent->CreateChild(b.name));
  }
  for (const SlotData& s : data_->slots()) {
    // Slots hang directly under the root in the data's order, not under their bones; Apply
    // therefore gives them places in skeleton space.
    Node* n = root_->CreateChild(s.name);
    n->size = {s.width, s.height};
    auto* img = n->AddComponent<Image>(s.sprite, s.atlas);
    img->raycastTarget = false;  // a look, not a tap target: the game's buttons sit around it
    // A slot without a sprite stays clear: SetColor passes over it.
    if (s.sprite.empty()) img->color = Color::Clear();
    slotNodes_.push_back(n);
    slotImages_.push_back(img);
  }
  SetToSetupPose();
}

void SkeletonAnimator::Teardown() {
  // The root may have been destroyed from elsewhere; the lifetime handle tells, where the bare
  // pointer could not.
  if (root_ && !rootLife_.expired()) {
    if (Node* parent = root_->parent()) parent->DetachChild(root_);  // dropped here, at once
  }
  root_ = nullptr;
  bonesRoot_ = nullptr;
  bounds_.reset();
  posePending_ = false;
  held_.clear();
  boneNodes_.clear();
  slotNodes_.clear();
  slotImages_.clear();
  pose_.clear();
  slotAlpha_.clear();
}

void SkeletonAnimator::OnDestroy() {
  // The node destroys the built children itself.
  root_ = nullptr;
  bonesRoot_ = nullptr;
  boneNodes_.clear();
  slotNodes_.clear();
  slotImages_.clear();
}

bool SkeletonAnimator::SetAnimation(int track, const std::string& animation, bool loop) {
  if (!data_) {
    Log::Error("skeleton animation '" + animation + "' set on a node without a skeleton: " + node().name());
    return false;
  }
  if (track < 0 || track >= kMaxTracks) {
    Log::Error("skeleton " + data_->name() + ": no track " + std::to_string(track));
    return false;
  }
  const AnimationData* anim = data_->FindAnimation(animation);
  if (!anim) {
    Log::Error("skeleton " + data_->name() + ": no animation named '" + animation + "'");
    return false;
  }
  // Tracks skipped by the resize have no animation and are ignored everywhere.
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
  // Set inside a frame, the track starts with it (this frame's time is added by this frame's call).
  const Scene* scene = Scene::Current();
  const double at = scene && scene->stepping() ? Time::time() - Time::deltaTime() : Time::time();
  // A fresh Track also resets the clock and the completion mark, so setting the same animation
  // again plays and reports it anew.
  tracks_[static_cast<size_t>(track)] = Track{anim, loop, 0, false, at};
  // Out of sight the pose is only marked as due, and a pose held from earlier tracks is dropped,
  // since this animation replaces it.
  if (InSight()) Apply();
  else posePending_ = true, held_.clear();
  return true;
}

void SkeletonAnimator::ClearTrack(int track) {
  Hold();  // the pose stays where the clock had it
  // Emptied, not erased, so that the higher tracks keep their numbers.
  if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)] = Track{};
}

void SkeletonAnimator::ClearTracks() {
  Hold();
  tracks_.clear();
}

// Called before tracks are removed. If a pose is still owed, it is either made now or the tracks
// are copied for later; a copy already kept is not overwritten by a second clear.
void SkeletonAnimator::Hold() {
  if (!posePending_) return;
  if (InSight()) {
    Apply();
  } else if (held_.empty()) {
    held_ = tracks_;  // posed from these once the skeleton comes into sight
  }
}

// When in doubt the answer is true, since a needless pose costs only time while a missing one
// would show. That covers the first pose, before any bounds exist.
bool SkeletonAnimator::InSight() const {
  if (poseOutOfSight || !root_ || !bounds_) return true;
  const Node::ViewInfo& v = node().view();
  if (v.frame != Time::frameCount()) {
    // Not seen by this frame's walk: out of sight below a closed sight gate, else no knowledge.
    for (const Node* p = node().parent(); p; p = p->parent())
      if (p->view().frame == Time::frameCount()) return !p->view().asleep;
    return true;
  }
  const Affine world = v.world * Affine::Local(*root_);
  return world.BoundsOf(*bounds_).Grown(kViewMargin).Overlaps(v.clip);
}

// Sets the tracks aside for one Apply and puts them back with their clocks, so a playing animation
// takes over again at the next pose. It ignores sight, which gives a new skeleton its first
// bounds.
void SkeletonAnimator::SetToSetupPose() {
  if (!data_) return;
  const std::vector<Track> kept = std::move(tracks_);
  tracks_.clear();
  Apply();  // with no track applied this is the setup pose
  tracks_ = kept;
}

// Null for a number out of range and for an emptied track alike; the getters below turn that into
// an empty name, false or 0.
const SkeletonAnimator::Track* SkeletonAnimator::TrackAt(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  const Track& t = tracks_[static_cast<size_t>(track)];
  return t.animation ? &t : nullptr;
}

std::string SkeletonAnimator::CurrentAnimation(int track) const {
  const Track* t = TrackAt(track);
  return t ? t->animation->name : std::string();
}
bool SkeletonAnimator::IsLooping(int track) const {
  const Track* t = TrackAt(track);
  return t && t->loop;
}
float SkeletonAnimator::TrackTime(int track) const {
  const Track* t = TrackAt(track);
  return t ? t->time : 0.f;
}
bool SkeletonAnimator::IsComplete(int track) const {
  const Track* t = TrackAt(track);
  return t && t->complete;
}

void SkeletonAnimator::SetMirror(bool mirror) {
  mirror_ = mirror;
  if (root_) root_->localScale.x = mirror ? -1.f : 1.f;
}

// The tint multiplies each slot's own colour and its animated alpha: 0.5 under a tint of 0.5 shows
// at 0.25. Before the first pose there are no alphas, so the colour is only stored and Apply uses
// it.
void SkeletonAnimator::SetColor(Color c) {
  color_ = c;
  if (!data_) return;
  const auto& slots = data_->slots();
  if (slotImages_.size() != slots.size() || slotAlpha_.size() != slots.size()) return;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].sprite.empty()) continue;
    const Color& s = slots[i].color;
    slotImages_[i]->color = {s.r * c.r, s.g * c.g, s.b * c.b, slotAlpha_[i] * c.a};
  }
}

// Without this reset, the next Update would count the hidden time as missed frames and jump ahead.
void SkeletonAnimator::OnEnable() {  // hidden, the clock stood still
  lastFrame_ = Time::frameCount();
  lastClock_ = Time::time();
}

void SkeletonAnimator::Update(float dt) {
  // Frames this skeleton was left out of (asleep under a sight gate) are made up for now; called
  // every frame, a track adds just the frame's time.
  const int64_t frame = Time::frameCount();
  const bool missed = frame - lastFrame_ > 1;
  const double before = Time::time() - dt, since = lastClock_;
  lastFrame_ = frame;
  lastClock_ = Time::time();
  // A due pose must get past this check even without tracks: it may be the held one.
  if (!data_ || (tracks_.empty() && !posePending_)) return;
  // A negative time scale counts as 0, so tracks never run backwards.
  const float scale = std::max(0.f, timeScale);
  const float step = dt * scale;
  std::vector<std::pair<int, std::string>> completed;
  bool playing = false;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (!t.animation) continue;
    playing = true;
    const float duration = t.animation->duration;
    // Last updated at 10.0, now 10.5 with dt 0.1: the gap up to 10.4 adds 0.4 and the frame 0.1. A
    // track set at 10.2 gets only 0.2 for the gap.
    t.time += missed ? step + static_cast<float>(std::max(0.0, before - std::max(t.setAt, since))) * scale : step;
    if (t.loop) {
      t.time = duration > 0 ? std::fmod(t.time, duration) : 0.f;
    } else if (t.time >= duration) {
      t.time = duration;
      // A finished track stays on its last pose and is reported once; looping tracks are never
      // reported.
      if (!t.complete) {
        t.complete = true;
        completed.emplace_back(static_cast<int>(i), t.animation->name);
      }
    }
  }
  if (playing) {
    if (InSight()) Apply();
    else posePending_ = true;
  } else if (posePending_ && InSight()) {  // stopped out of sight: the pose it stopped in
    // The held tracks stand in for one Apply, which also clears the due mark; then the present
    // ones return.
    std::vector<Track> now = std::move(tracks_);
    tracks_ = std::move(held_);
    Apply();
    tracks_ = std::move(now);
  }
  // The handler may set another animation (or a new skeleton): it runs after this frame's pose.
  if (onComplete_)
    for (const auto& [track, name] : completed) {
      // A copy, because the handler may replace onComplete_ and would otherwise destroy itself
      // while running.
      const CompleteHandler handler = onComplete_;
      handler(track, name);
    }
}

void SkeletonAnimator::Apply() {
  if (!data_ || !root_ || rootLife_.expired()) return;
  posePending_ = false;
  held_.clear();
  const auto& bones = data_->bones();
  const auto& slots = data_->slots();
  pose_.resize(bones.size());
  slotAlpha_.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) slotAlpha_[i] = slots[i].color.a;
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneData& b = bones[i];
    pose_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
  }
  // Later tracks win, channel by channel, since each value starts from the setup pose and not from
  // the track before: with a bone at x 100, moves of 5 and then 8 give 108, not 113.
  for (const Track& t : tracks_) {
    if (!t.animation) continue;
    const float time = std::min(t.time, t.animation->duration);
    for (const BoneTimeline& tl : t.animation->bones) {
      const BoneData& b = bones[static_cast<size_t>(tl.bone)];
      BonePose& p = pose_[static_cast<size_t>(tl.bone)];
      if (!tl.translate.empty()) {
        const Vec2 v = Sample(tl.translate, time);
        p.x = b.x + v.x;
        p.y = b.y + v.y;
      }
      if (!tl.rotate.empty()) p.rotation = b.rotation + Sample(tl.rotate, time);
      if (!tl.scale.empty()) {
        const Vec2 v = Sample(tl.scale, time);
        p.scaleX = b.scaleX * v.x;
        p.scaleY = b.scaleY * v.y;
      }
    }
    for (const SlotTimeline& tl : t.animation->slots)
      if (!tl.alpha.empty()) slotAlpha_[static_cast<size_t>(tl.slot)] = Sample(tl.alpha, time);
  }
  // Bone poses in skeleton space, parents first (the data guarantees that order).
  std::vector<Affine>& world = world_;
  world.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const BonePose& p = pose_[i];
    const Affine local = LocalOf(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
    // Bone nodes are nested and take the local pose; this product is kept for the slots, which are
    // not.
    world[i] = bones[i].parent < 0 ? local : world[static_cast<size_t>(bones[i].parent)] * local;
    Node* n = boneNodes_[i];
    n->localPosition = {p.x, p.y, 0};
    n->localRotation = p.rotation;
    n->localScale = {p.scaleX, p.scaleY, 1};
  }
  std::optional<Box> shown;
  for (size_t i = 0; i < slots.size(); ++i) {
    const SlotData& s = slots[i];
    Node& n = *slotNodes_[i];
    const Box b =
        Decompose(world[static_cast<size_t>(s.bone)] * LocalOf(s.x, s.y, s.rotation, 1, 1), n).BoundsOf(n.size);
    shown = shown ? shown->Union(b) : b;
  }
  // The bounds only grow until the skeleton is replaced, so they cover every pose made so far and
  // the sight test does not hang on the last one alone.
  if (shown) bounds_ = bounds_ ? bounds_->Union(*shown) : *shown;
  // What hangs under the bones (attached by the game) is not in the bounds: then no promise.
  root_->SetContentBounds(bonesRoot_ && bonesRoot_->drawnInSubtree() == 0 ? bounds_ : std::nullopt);
  // The slot alphas have just changed, so the tint has to be laid over them again.
  SetColor(color_);
}

// Null for an unknown bone or without a skeleton. SetSkeleton drops these nodes, so the pointer
// must not be kept across it.
Node* SkeletonAnimator::BoneNode(const std::string& bone) const {
  const int i = data_ ? data_->FindBone(bone) : -1;
  return i < 0 || boneNodes_.empty() ? nullptr : boneNodes_[static_cast<size_t>(i)];
}

Node* SkeletonAnimator::SlotNode(const std::string& slot) const {
  const int i = data_ ? data_->FindSlot(slot) : -1;
  return i < 0 || slotNodes_.empty() ? nullptr : slotNodes_[static_cast<size_t>(i)];
}

Image* SkeletonAnimator::SlotImage(const std::string& slot) const {
  const int i = data_ ? data_->FindSlot(slot) : -1;
  return i < 0 || slotImages_.empty() ? nullptr : slotImages_[static_cast<size_t>(i)];
}

// Points into a buffer that the next Apply rewrites. Out of sight it still holds the last pose
// made, which may lag behind the tracks' clocks.
const SkeletonAnimator::BonePose* SkeletonAnimator::Pose(const std::string& bone) const {
  const int i = data_ ? data_->FindBone(bone) : -1;
  return i < 0 || pose_.empty() ? nullptr : &pose_[static_cast<size_t>(i)];
}

// The animated alpha without SetColor's tint; an unknown slot counts as fully opaque.
float SkeletonAnimator::SlotAlpha(const std::string& slot) const {
  const int i = data_ ? data_->FindSlot(slot) : -1;
  return i < 0 || slotAlpha_.empty() ? 1.f : slotAlpha_[static_cast<size_t>(i)];
}

}  // namespace eng
