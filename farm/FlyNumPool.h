#pragma once
// The pool of floating numbers that the main page hosts on its number layer. Numbers are made from a
// template (the factory copies it under a parent), reused once idle and never destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "farm/FlyNum.h"
#include "farm/FlyType.h"

class FlyNumPool {
 public:
  // Copies the floating-number template under parent and returns its component.
  using Factory = std::function<FlyNum*(eng::Node& parent)>;

  FlyNumPool(eng::Node* numberLayer, Factory factory) : _layer(numberLayer), _factory(std::move(factory)) {}

  // A number from the pool at the world position pos (under pa when given), shown, rising.
  FlyNum* generateFlyNum(FlyType type, double num, eng::Vec3 pos, eng::Node* pa = nullptr);
  // The first idle number (taken out of the pool) or a new copy, placed under pa or the layer.
  FlyNum* checkFlyNum(eng::Node* pa = nullptr);
  // Hides the number and puts it back in the pool.
  void recoverFlyNum(FlyNum* obj);

  size_t IdleCount() const { return _pool.size(); }
  size_t MadeCount() const { return _made; }

 private:
  eng::Node* _layer;
  Factory _factory;
  std::vector<FlyNum*> _pool;
  size_t _made = 0;
  // Numbers outlive the pool when its host goes first: they then only hide.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
