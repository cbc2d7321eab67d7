#pragma once
// Lets a walk over a snapshot of nodes or components notice the ones that game code destroyed during
// the walk (for example by detaching a child and dropping it). While at least one watch is open, the
// destructors of Node and Component record their address; the walk asks IsDead before each call.
#include <algorithm>
#include <vector>

namespace eng::detail {

class DestroyWatch {
 public:
  DestroyWatch() { ++depth_; }
  ~DestroyWatch() {
    if (--depth_ == 0) dead_.clear();
  }
  DestroyWatch(const DestroyWatch&) = delete;
  DestroyWatch& operator=(const DestroyWatch&) = delete;

  static bool IsDead(const void* p) {
    return !dead_.empty() && std::find(dead_.begin(), dead_.end(), p) != dead_.end();
  }
  static void Died(const void* p) {
    if (depth_ > 0) dead_.push_back(p);
  }
  // A new object at an address that died during the walk is alive again.
  static void Born(const void* p) {
    if (!dead_.empty()) dead_.erase(std::remove(dead_.begin(), dead_.end(), p), dead_.end());
  }

 private:
  static inline int depth_ = 0;
  static inline std::vector<const void*> dead_;
};

}  // namespace eng::detail
