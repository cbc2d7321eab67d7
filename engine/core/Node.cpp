/*
 * Keeps a tree in which each node owns its children and components, with running totals for every
 * subtree, cached walk lists, activation callbacks, ordered teardown and world placement. A
 * subtree moves by Remove, which takes its totals off the old ancestors, and then AddChild, which
 * adds them to the new ones and refreshes activation. Attach and TearDown do the same for single
 * components. The walk lists are rebuilt only when asked for after walkDirty_ was set. Component
 * callbacks may change the tree while it is being walked, so those loops go by index or over a
 * snapshot and ask DestroyWatch what has died.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DestroyWatch.h"
#include "engine/core/Guarded.h"
#include "engine/core/Scene.h"
#include "common/Log.h"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)) { detail::DestroyWatch::Born(this); }

// Adds signed deltas to this node and every ancestor, so each holds the totals of its whole
// subtree. Only framed_ crossing zero is passed on: 0 to 1 calls ChangedForWalk, 1 to 2 does not.
void Node::Count(int framed, int drawn, int components) {
  for (Node* n = this; n; n = n->parent_) {
    const bool was = n->framed_ > 0;
    n->framed_ += framed;
    n->drawn_ += drawn;
    n->componentsIn_ += components;
    if (was != (n->framed_ > 0)) n->ChangedForWalk();
  }
}

// Refills walk_ and gated_ together when stale. The result refers to the member itself, so a
// rebuild during a caller's loop would change the list under it.
const std::vector<Node*>& Node::WalkChildren() {
  if (walkDirty_) {
    walk_.clear();
    for (const auto& ch : children_)
      if (ch->WorthWalking()) walk_.push_back(ch.get());
    gated_.clear();
    if (sightGate_)
      for (Node* ch : walk_)
        if (ch->framedFirst_) {
          gated_.push_back(ch->framedFirst_);
          gated_.insert(gated_.end(), ch->framedMore_.begin(), ch->framedMore_.end());
        }
    walkDirty_ = false;
  }
  return walk_;
}

// gated_ is filled only by WalkChildren, so that must run first; the list it returns there is not
// needed.
const std::vector<Component*>& Node::GatedComponents() {
  WalkChildren();
  return gated_;
}

// idle_ lets each component be taken off the framed count once, whether it went idle earlier or is
// being torn down now. The component stays in components_.
void Node::Uncount(Component* c) {
  if (c->idle_ || !c->node_) return;
  c->idle_ = true;
  Node& n = *c->node_;
  // The first framed component is held outside the vector, so removing it promotes the next: A
  // with [B, C] becomes B with [C]. A null framedFirst_ thus means the vector is empty too, which
  // Attach relies on.
  if (n.framedFirst_ == c) {
    n.framedFirst_ = n.framedMore_.empty() ? nullptr : n.framedMore_.front();
    if (!n.framedMore_.empty()) n.framedMore_.erase(n.framedMore_.begin());
  } else {
    std::erase(n.framedMore_, c);
  }
  c->node_->Count(-1, 0);
  n.ChangedForGate();
}

// Runs the end of a component's life once; destroyed_ turns a repeated call into a no-op. The
// object itself is freed later, by its owner.
void Node::TearDown(Component* c) {
  if (c->destroyed_) return;
  const std::string where = c->node_ ? c->node_->name_ : std::string();
  c->StopAllRoutines();
  if (c->enabled_) {
    c->enabled_ = false;
    detail::Guarded("OnDisable", where, [&] { c->OnDisable(); });
  }
  // From here on StartRoutine refuses this component and RefreshEnabled skips it, even while
  // OnDestroy runs.
  c->destroyed_ = true;
  if (c->node_) {
    Uncount(c);
    // Must mirror the trait test in Attach, or drawn_ would drift in every ancestor.
    if (c->traits_ & (Component::kImage | Component::kText)) c->node_->Count(0, -1);
    if (c->traits_ & Component::kClips) --c->node_->clips_;
  }
  detail::Guarded("OnDestroy", where, [&] { c->OnDestroy(); });
  c->StopAllRoutines();  // in case OnDisable/OnDestroy started one
}

Node::~Node() {
  detail::DestroyWatch watch;
  // Index walk: OnDestroy may add components to this node; they are torn down as well.
  for (size_t i = 0; i < components_.size(); ++i) TearDown(components_[i].get());
  // Game code in the children's OnDestroy may still look at this node, so it stays whole until they
  // are gone; moving the lists out first keeps a callback that adds to them from corrupting the walk.
  while (!children_.empty()) {
    // Children go last to first, and each still has its parent_ set, so its callbacks can reach
    // this node.
    auto child = std::move(children_.back());
    children_.pop_back();
    child.reset();
  }
  auto components = std::move(components_);
  components.clear();
  detail::DestroyWatch::Died(this);
}

// Takes over a node that no parent counts any more, as Remove leaves it. Null is ignored and gives
// null.
Node* Node::AddChild(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  child->parent_ = this;
  ++detail::TreeEpoch();
  // scene() reads scene_ from the topmost node only, so a node that gains a parent gives up its
  // own.
  child->scene_ = nullptr;
  Count(child->framed_, child->drawn_, child->componentsIn_);
  // Needed besides Count, which signals nothing when this subtree already had framed components.
  walkDirty_ = true;
  children_.push_back(std::move(child));
  Node* added = children_.back().get();
  // Last, because OnEnable may run here and needs the child linked, counted and owned.
  added->RefreshEnabled();
  return added;
}

// Hands the child's ownership to the caller, or null when it is not a direct child. No callback
// runs here, so a move between two active parents triggers neither OnDisable nor OnEnable.
std::unique_ptr<Node> Node::Remove(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  walkDirty_ = true;
  owned->parent_ = nullptr;
  Count(-owned->framed_, -owned->drawn_, -owned->componentsIn_);
  ++detail::TreeEpoch();
  return owned;
}

std::unique_ptr<Node> Node::DetachChild(Node* child) { return Remove(child); }

// The local transform is kept, so the node's world position follows the new parent's frame.
void Node::SetParent(Node* newParent) {
  if (!newParent || parent_ == newParent) return;
  // Climbing from the target finds this node if the target is the node itself or lies below it;
  // such a move would close a loop.
  for (const Node* n = newParent; n; n = n->parent_) {
    if (n == this) {
      Log::Error("Node " + name_ + " cannot be moved under " + newParent->name_ + ", which is inside it");
      return;
    }
  }
  std::unique_ptr<Node> owned;
  if (parent_) {
    owned = parent_->Remove(this);
  } else if (scene_) {
    owned = scene_->DetachRoot(this);
  }
  if (!owned) {
    Log::Error("Node " + name_ + " cannot be moved: nothing owns it");
    return;
  }
  newParent->AddChild(std::move(owned));
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index is the final position, counted after the node is taken out: moving A to 2 in [A, B, C,
// D] gives [B, C, A, D].
void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (s[static_cast<size_t>(index)].get() == this) return;  // already there (sorts mostly keep their order)
  const int from = SiblingIndex();
  auto owned = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(owned));
  ChangedForWalk();
}

// Places the listed children from `first` on and the unlisted ones behind them: [A, B, C, D, E]
// with first 1 and order [D, B] becomes [A, D, B, C, E].
void Node::ArrangeChildren(size_t first, const std::vector<Node*>& order) {
  first = std::min(first, children_.size());
  // Mostly a sort finds them where they were.
  if (order.size() <= children_.size() - first) {
    size_t same = 0;
    while (same < order.size() && children_[first + same].get() == order[same]) ++same;
    if (same == order.size()) return;
  }
  // Each listed node once, a child of this node, none of them before `first`.
  size_t marked = 0;
  bool fits = true;
  for (; marked < order.size() && fits; ++marked) {
    Node* n = order[marked];
    // The arranging_ mark exposes a node listed twice without a search. Both ways out must clear
    // it again.
    fits = n->parent_ == this && !n->arranging_;
    if (fits) n->arranging_ = true;
  }
  for (size_t i = 0; i < first && fits; ++i) fits = !children_[i]->arranging_;
  if (!fits) {
    for (size_t i = 0; i < marked; ++i)
      if (order[i]->parent_ == this) order[i]->arranging_ = false;
    // Not what this is for: the plain moves say what happens.
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i]->parent_ == this) order[i]->SetSiblingIndex(static_cast<int>(first + i));
    return;
  }
  std::vector<Node*> rest;  // the unlisted ones after `first`, in their order
  for (size_t i = first; i < children_.size(); ++i)
    if (!children_[i]->arranging_) rest.push_back(children_[i].get());
  // The slots stay, holding null, until order and rest refill them. The checks above make those
  // two add up to exactly the released nodes, so none is leaked or owned twice.
  for (size_t i = first; i < children_.size(); ++i) static_cast<void>(children_[i].release());
  size_t at = first;
  for (Node* n : order) {
    n->arranging_ = false;
    children_[at++].reset(n);
  }
  for (Node* n : rest) children_[at++].reset(n);
  walkDirty_ = true;
}

// The oversized index is clamped to the last place.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child with the right name at each level and never backtracks: if only the second
// of two children named "a" has a "b", "a/b" gives null.
Node* Node::Find(const std::string& path) const {
  const Node* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Node* next = nullptr;
    for (const auto& ch : cur->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(cur);
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  ChangedForWalk();
  RefreshEnabled();
}

// Brings the enabled state of this subtree in line with the activation, calling back only
// components whose state differs.
void Node::RefreshEnabled() {
  detail::DestroyWatch watch;
  // Asked again after every callback: one may have changed the activation. Only callbacks can, so
  // components left as they were share one answer (the ancestors are not walked for each).
  bool want = !components_.empty() && ActiveInHierarchy();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_ || c->enabled_ == want) continue;
    // Set before the callback, so a nested refresh started by it does not call this component
    // again.
    c->enabled_ = want;
    if (want) {
      c->OnEnable();
    } else {
      c->StopAllRoutines();
      c->OnDisable();
    }
    if (detail::DestroyWatch::IsDead(this)) return;
    want = ActiveInHierarchy();
  }
  // The active children, kept aside (on the stack for the usual few) since callbacks may change the list.
  constexpr size_t kFew = 16;
  Node* few[kFew];
  std::vector<Node*> many;
  size_t count = 0;
  for (const auto& ch : children_) {
    if (!ch->active_) continue;  // an inactive child's subtree stays disabled
    if (count < kFew) {
      few[count] = ch.get();
    } else {
      // The 17th active child moves the first 16 over, so `many` then holds the full list.
      if (many.empty()) many.assign(few, few + kFew);
      many.push_back(ch.get());
    }
    ++count;
  }
  for (size_t i = 0; i < count; ++i) {
    Node* ch = count <= kFew ? few[i] : many[i];
    if (detail::DestroyWatch::IsDead(this)) return;
    // The death check comes first, as parent_ of a dead node must not be read. A child moved
    // elsewhere was refreshed by its new parent's AddChild.
    if (detail::DestroyWatch::IsDead(ch) || ch->parent_ != this) continue;
    ch->RefreshEnabled();
  }
}

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->scene_;
}

void Node::Destroy() {
  Scene* s = scene();
  if (!s) s = Scene::Current();
  if (s) {
    s->Destroy(this);
    return;
  }
  if (parent_) {
    parent_->Remove(this).reset();  // `this` is gone after this line
    return;
  }
  Log::Error("Node " + name_ + " cannot be destroyed: nothing owns it");
}

// The token is made on first request and its value means nothing; holders only watch for it to
// expire with the node.
std::weak_ptr<void> Node::Lifetime() const {
  if (!life_) life_ = std::make_shared<int>(0);
  return life_;
}

Vec3 Node::WorldPosition() const {
  if (!parent_) return localPosition;
  return parent_->ChildFrame().Place(localPosition);
}

// Rotations add up and scales multiply per axis, so the frame cannot express the skew of a rotated
// node under an uneven scale.
Node::WorldFrame Node::ChildFrame() const {
  WorldFrame f;
  f.scale = WorldScale();
  f.origin = WorldPosition();
  for (const Node* n = this; n; n = n->parent_) f.rotation += n->localRotation;
  return f;
}

Node::WorldFrame::Turn Node::WorldFrame::turn() const {
  const float r = rotation * 3.14159265358979f / 180.f;
  return {std::cos(r), std::sin(r)};
}

Vec3 Node::WorldFrame::Place(Vec3 local) const { return Place(local, turn()); }

// Scales, rotates, then shifts: local (3, 0) with scale 2, rotation 90 and origin (10, 0) lands on
// (10, 6). Passing the turn in saves repeated sines and cosines.
Vec3 Node::WorldFrame::Place(Vec3 local, Turn t) const {
  const float x = local.x * scale.x, y = local.y * scale.y;
  return {origin.x + x * t.cs - y * t.sn, origin.y + x * t.sn + y * t.cs, origin.z + local.z * scale.z};
}

// Undoes Place in reverse order: with that same parent frame, (10, 6) becomes (0, 6), turns back
// to (6, 0) and is divided to (3, 0).
void Node::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    localPosition = p;
    return;
  }
  const Vec3 ps = parent_->WorldScale();
  const Vec3 pp = parent_->WorldPosition();
  float rot = 0;
  for (const Node* n = parent_; n; n = n->parent_) rot += n->localRotation;
  const float r = -rot * 3.14159265358979f / 180.f;
  const float dx = p.x - pp.x, dy = p.y - pp.y;
  const float x = dx * std::cos(r) - dy * std::sin(r), y = dx * std::sin(r) + dy * std::cos(r);
  // An axis with zero scale cannot be inverted, so its local coordinate becomes 0.
  localPosition = {ps.x != 0 ? x / ps.x : 0, ps.y != 0 ? y / ps.y : 0, ps.z != 0 ? (p.z - pp.z) / ps.z : 0};
}

Vec3 Node::WorldScale() const {
  Vec3 s = localScale;
  for (const Node* n = parent_; n; n = n->parent_)
    s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
  return s;
}

// Links, counts and stores the component before Awake, which may already use its node or add more
// components.
void Node::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  Count(1, (raw->traits_ & (Component::kImage | Component::kText)) ? 1 : 0, 1);
  if (raw->traits_ & Component::kClips) ++clips_;
  if (framedFirst_) {
    framedMore_.push_back(raw);
  } else {
    framedFirst_ = raw;  // nothing framed here before: the list is empty as well
  }
  ChangedForGate();
  components_.push_back(std::move(c));
  raw->Awake();
  // Awake may have torn the component down, or enabled it by a change of activation; the checks
  // keep OnEnable from running on a destroyed component or twice.
  if (!raw->destroyed_ && !raw->enabled_ && ActiveInHierarchy()) {
    raw->enabled_ = true;
    raw->OnEnable();
  }
}

}  // namespace eng
