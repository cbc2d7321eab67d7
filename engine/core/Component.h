#pragma once
// Base of every behaviour attached to a node. The lifecycle:
//   Awake      when the component is added (Node::AddComponent)
//   OnEnable   right after Awake when its node is active in the hierarchy, and whenever the node
//              becomes active in the hierarchy again
//   Start      once, before the first Update, in the first frame in which its node is active
//   Update     every frame while its node is active in the hierarchy
//   OnDisable  when its node stops being active in the hierarchy, and before OnDestroy when it was
//              enabled; the routines this component started stop just before OnDisable
//   OnDestroy  when its node is destroyed
// OnEnable and OnDisable always come in pairs.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace eng {

class Node;
class Scene;

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void Start() {}
  // A component that keeps this empty Update is called once and then left out of the frame's walk.
  virtual void Update(float /*dt*/) { updateIsDefault_ = true; }
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  Node& node() const { return *node_; }
  bool started() const { return started_; }

  // What the engine's walks may rely on about a kind of component, fixed by its constructor:
  // the renderer draws images and texts, and clips the descendants of a clipping component's node.
  enum Trait : uint8_t { kImage = 1, kText = 2, kClips = 4 };
  uint8_t traits() const { return traits_; }
  // What this kind of component is to the pointer, worked out by the hit test on first use (kind
  // 0xFF: not yet) and kept here, since the hit test asks about every component of the tree.
  uint8_t pointerRole() const { return pointerRole_; }
  void SetPointerRole(uint8_t role) const { pointerRole_ = role; }

  // Starts a routine owned by this component in its node's scene (or the current scene when the node
  // is in none); it runs at once
  // up to its first wait. Refused (error logged, empty handle) when the node is not active in the
  // hierarchy or there is no scene. A name lets StopRoutine find it; names need not be unique.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  // Stops every running routine of this component with that name (an empty name matches none).
  void StopRoutine(const std::string& name);
  void StopAllRoutines();

 protected:
  Component();
  void SetTraits(uint8_t traits) { traits_ = traits; }

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  // The scene that runs this component's routines, if any; it expires with that scene.
  std::weak_ptr<Scene*> routineScene_;
  Scene* RoutineScene() const {
    auto s = routineScene_.lock();
    return s ? *s : nullptr;
  }
  bool started_ = false;
  bool enabled_ = false;  // OnEnable called without its OnDisable yet
  bool destroyed_ = false;
  bool updateIsDefault_ = false;  // its Update is the empty one (seen on the first call)
  bool idle_ = false;             // no longer counted by its node: nothing to call each frame
  uint8_t traits_ = 0;
  mutable uint8_t pointerRole_ = 0xFF;
};

}  // namespace eng
