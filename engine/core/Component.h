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
  virtual void Update(float /*dt*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  Node& node() const { return *node_; }
  bool started() const { return started_; }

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
};

}  // namespace eng
