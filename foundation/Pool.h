#pragma once
// Objects copied from a template and reused, never destroyed: vehicles, goods items, floating
// numbers, flying rewards. The pool makes them under its parent through a factory, hands out the
// one idle longest first, and keeps every object it made in the order made. The objects belong to
// their nodes; the pool only points at them.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"

template <typename T>
class Pool {
 public:
  // Copies the template under parent and returns the copy's component.
  using Factory = std::function<T*(eng::Node& parent)>;

  // The owner has checked parent and factory (they are scene references).
  Pool(eng::Node& parent, Factory factory) : _parent(&parent), _factory(std::move(factory)) {}
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // The object idle longest, taken out of the idle queue, or else a new copy under the parent
  // (nullptr only when the factory makes nothing).
  T* Take() {
    if (!_idle.empty()) {
      T* obj = _idle.front();
      _idle.pop_front();
      return obj;
    }
    T* obj = _factory(*_parent);
    if (obj) _made.push_back(obj);
    return obj;
  }

  // Puts obj at the back of the idle queue; an object that is idle already keeps its place.
  void Give(T* obj) {
    for (const T* idle : _idle)
      if (idle == obj) return;
    _idle.push_back(obj);
  }

  // What Take would hand out next without making a copy (left in the queue), or nullptr.
  T* NextIdle() const { return _idle.empty() ? nullptr : _idle.front(); }

  // Gives an object back to this pool as long as the pool exists (afterwards it does nothing): for
  // objects that hand themselves back and may outlive their pool.
  std::function<void(T*)> Returner() {
    return [this, alive = std::weak_ptr<bool>(_alive)](T* obj) {
      if (!alive.expired()) Give(obj);
    };
  }

  size_t IdleCount() const { return _idle.size(); }
  size_t MadeCount() const { return _made.size(); }
  const std::vector<T*>& Made() const { return _made; }
  eng::Node& parent() const { return *_parent; }

 private:
  eng::Node* _parent;
  Factory _factory;
  std::deque<T*> _idle;
  std::vector<T*> _made;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
