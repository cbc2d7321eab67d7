#pragma once
// A node of the scene tree: name, parent, ordered children (sibling order is drawing order), an
// active flag, a local transform and a rectangle size, and the components attached to it.
// A node owns its children and its components; a scene owns its root nodes.
// Activation: when a node's active state in the hierarchy changes (SetActive, or moving it under
// another parent), its components and those of its descendants get OnEnable/OnDisable.
// Destroy() is deferred to the end of the scene's frame; dropping a detached node destroys it at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace eng {

class Scene;

namespace detail {
// Counts every change that can make a component stop being live other than hiding: a parent, a mark
// for destruction. The frame's walk compares it to skip re-checking every ancestor of every
// component when nothing changed since the snapshot (the common case); hiding is seen through the
// component's own enabled flag, which SetActive brings in line at once.
inline uint64_t& TreeEpoch() {
  static uint64_t epoch = 0;
  return epoch;
}
}  // namespace detail

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // Tree.
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node* AddChild(std::unique_ptr<Node> child);  // appended last (drawn on top of its siblings)
  Node* CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }
  std::unique_ptr<Node> DetachChild(Node* child);
  // Moves this node (and keeps it) under newParent, last among its children. A scene root may move
  // too. Refused with an error when newParent is this node or one of its descendants.
  void SetParent(Node* newParent);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Puts `order` (children of this node, each once, all at or after position `first`) at positions
  // first, first + 1, ... in that order; the other children after `first` follow in their order.
  // The same as SetSiblingIndex(first + i) for each in turn, in one pass.
  void ArrangeChildren(size_t first, const std::vector<Node*>& order);
  // Finds a descendant by a "a/b/c" path of names (first match at each level), or nullptr.
  Node* Find(const std::string& path) const;

  // Active flag: activeSelf is this node's own flag; active in hierarchy needs every ancestor active.
  bool activeSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Local transform (design units, y up) and rectangle size.
  Vec3 localPosition{};
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees, counter-clockwise
  Vec2 size{};
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  Vec3 WorldScale() const;
  // What WorldPosition() needs of a parent, found once when many children of it are placed.
  struct WorldFrame {
    Vec3 origin, scale{1, 1, 1};
    float rotation = 0;            // degrees, summed along the chain
    Vec3 Place(Vec3 local) const;  // the world position of a child at `local`
    // The cosine and sine of the rotation, for placing many children with one turn.
    struct Turn {
      float cs = 1, sn = 0;
    };
    Turn turn() const;
    Vec3 Place(Vec3 local, Turn t) const;  // Place(local), with turn() worked out beforehand
  };
  WorldFrame ChildFrame() const;

  // The scene whose tree holds this node (through its root), or nullptr.
  Scene* scene() const;
  // Destroys this node and its subtree at the end of the frame, through its scene (or the current
  // scene when it is in none). A node under a parent but in no scene at all is destroyed at once.
  void Destroy();
  bool pendingDestroy() const { return pendingDestroy_; }
  // Expires when this node is destroyed: lets a holder outside the tree (a tween, a deferred
  // destroy) tell whether the node still exists.
  std::weak_ptr<void> Lifetime() const;

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren() const {  // this node first, then descendants depth-first
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The engine's walks skip what cannot matter to them. In this subtree (this node included):
  // components that still need frame calls (Start, or an Update of their own), and images and texts.
  int framedInSubtree() const { return framed_; }
  int drawnInSubtree() const { return drawn_; }
  // Components attached anywhere in this subtree (this node included), live or not: a subtree with
  // none (the bones of a skeleton) holds nothing the pointer can hit.
  int componentsInSubtree() const { return componentsIn_; }
  // Whether a component of this node clips its descendants (RectMask, ScrollView).
  bool clipsChildren() const { return clips_ > 0; }

  // A promise of the node's owner: everything drawn in this subtree lies inside this box of the
  // node's local space (the skeleton animator keeps one for its pose). The renderer skips the
  // subtree when the box is out of sight. Not set: the subtree is walked.
  void SetContentBounds(std::optional<Box> bounds) { contentBounds_ = bounds; }
  const std::optional<Box>& contentBounds() const { return contentBounds_; }

  // A promise of the node's owner: nothing in this subtree catches the pointer (a skeleton's look),
  // so the hit test passes over it.
  void SetPointerTransparent(bool transparent) { pointerTransparent_ = transparent; }
  bool pointerTransparent() const { return pointerTransparent_; }

  // Sight gate, a promise of the node's owner: while this box of the node's local space is out of
  // the part of the view the node can show in, what lies below this node's children (their
  // skeletons, effects) needs no frame calls. The frame's walk then calls the children's own
  // components and goes no deeper, so a pen out of sight costs its animals' walks, not their
  // looks. Not set: the subtree is walked as usual.
  void SetSightGate(std::optional<Box> box) {
    sightGate_ = box;
    walkDirty_ = true;
  }
  const std::optional<Box>& sightGate() const { return sightGate_; }

  // Where the frame's walk (Scene::Step, step 5) last saw this node: its world transform, the part
  // of the scene's view its drawing can appear in (the view cut by every clipping ancestor), and
  // that frame's number. Only nodes on the way to components with frame calls are seen, and none
  // below a closed sight gate.
  struct ViewInfo {
    Affine world;
    Box clip;
    int64_t frame = -1;
    bool asleep = false;  // its sight gate was closed: nothing below this node was seen
  };
  const ViewInfo& view() const { return view_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  // Brings every component of this subtree in line with its node's current activation.
  void RefreshEnabled();
  std::unique_ptr<Node> Remove(Node* child);  // unlinks a child without activation callbacks
  // Adds to the subtree counts of this node and of every ancestor.
  void Count(int framed, int drawn, int components = 0);
  // The children the frame's walk goes into: active, not marked for destruction, with something to
  // call. Kept between frames and rebuilt only after one of those facts (or the order) changed, so
  // the walk does not look at every button, image and idle child of every node each frame.
  const std::vector<Node*>& WalkChildren();
  // Under a sight gate: the frame-call components of the walk children, in walk order (what a
  // closed gate collects), kept with the walk list and rebuilt with it.
  const std::vector<Component*>& GatedComponents();
  bool WorthWalking() const { return active_ && !pendingDestroy_ && framed_ > 0; }
  void ChangedForWalk() {
    if (parent_) parent_->walkDirty_ = true;
  }
  // This node's frame-call components changed: a gated parent's GatedComponents() is rebuilt.
  void ChangedForGate() {
    if (parent_ && parent_->sightGate_) parent_->walkDirty_ = true;
  }
  // Takes a component out of the frame calls (no-op when it already is out).
  static void Uncount(Component* c);
  static void TearDown(Component* c);  // routines, OnDisable, OnDestroy of a dying component

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool pendingDestroy_ = false;
  Scene* scene_ = nullptr;  // set on scene roots only
  mutable std::shared_ptr<int> life_;
  int framed_ = 0, drawn_ = 0, clips_ = 0, componentsIn_ = 0;
  std::vector<Node*> walk_;
  // This node's components that still need frame calls, in order: the first (mostly the only one)
  // kept here, so the walk reads no list for it.
  Component* framedFirst_ = nullptr;
  std::vector<Component*> framedMore_;
  std::vector<Component*> gated_;  // GatedComponents()
  bool walkDirty_ = true;
  bool arranging_ = false;  // listed in the ArrangeChildren call under way
  std::optional<Box> contentBounds_;
  std::optional<Box> sightGate_;
  bool pointerTransparent_ = false;
  ViewInfo view_;
};

inline Affine Affine::Local(const Node& n) {
  if (n.localRotation == 0)  // the common case: no trigonometry
    return {n.localScale.x, 0, 0, n.localScale.y, n.localPosition.x, n.localPosition.y};
  const float r = n.localRotation * 3.14159265358979f / 180.f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * n.localScale.x, sn * n.localScale.x, -sn * n.localScale.y,
          cs * n.localScale.y, n.localPosition.x,   n.localPosition.y};
}

inline Affine Affine::World(const Node& n) {
  Affine m = Local(n);
  for (const Node* p = n.parent(); p; p = p->parent()) m = Local(*p) * m;
  return m;
}

}  // namespace eng
