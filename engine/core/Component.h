#pragma once
// Base of every behaviour attached to a node. The scene drives the lifecycle:
//   Awake      when the component is added (Node::AddComponent)
//   Start      before the first frame in which its node is active in the hierarchy
//   Update     every frame while its node is active in the hierarchy
//   OnDisable  when its node stops being active (routines of this component stop here)
//   OnDestroy  when the component or its node is destroyed
#include <string>

namespace eng {

class Node;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  Node& node() const { return *node_; }

 protected:
  Component() = default;

 private:
  friend class Node;
  Node* node_ = nullptr;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace eng
