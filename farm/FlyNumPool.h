#pragma once
// The pool of floating numbers that the main page hosts on its number layer. Numbers are made from a
// template (the factory copies it under a parent), reused once idle and never destroyed.
#include <functional>

#include "engine/core/Node.h"
#include "farm/FlyNum.h"
#include "farm/FlyType.h"
#include "foundation/Pool.h"

class FlyNumPool {
 public:
  // Copies the floating-number template under parent and returns its component.
  using Factory = Pool<FlyNum>::Factory;

  // Both are scene references: a missing one raises MissingRefError.
  FlyNumPool(eng::Node* numberLayer, Factory factory);

  // A number from the pool at the world position pos (under pa when given), shown, rising.
  FlyNum* generateFlyNum(FlyType type, double num, eng::Vec3 pos, eng::Node* pa = nullptr);
  // The first idle number (taken out of the pool) or a new copy, placed under pa or the layer.
  FlyNum* checkFlyNum(eng::Node* pa = nullptr);
  // Hides the number and puts it back in the pool.
  void recoverFlyNum(FlyNum* obj);

  size_t IdleCount() const { return _pool.IdleCount(); }
  size_t MadeCount() const { return _pool.MadeCount(); }

 private:
  FlyNum* Make(eng::Node& parent);

  Factory _factory;
  Pool<FlyNum> _pool;
};
