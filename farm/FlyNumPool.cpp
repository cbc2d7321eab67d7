#include "farm/FlyNumPool.h"

#include <algorithm>

#include "engine/io/Log.h"

FlyNum* FlyNumPool::checkFlyNum(eng::Node* pa) {
  FlyNum* num = nullptr;
  if (!_pool.empty()) {
    num = _pool.front();
    _pool.erase(_pool.begin());
  } else if (_layer && _factory) {
    num = _factory(*_layer);
    if (num) {
      ++_made;
      num->onRecover = [this, alive = std::weak_ptr<bool>(_alive)](FlyNum* n) {
        if (alive.expired())
          n->node().SetActive(false);
        else
          recoverFlyNum(n);
      };
    }
  }
  if (!num) {
    eng::Log::Error("floating number cannot be made: no template");
    return nullptr;
  }
  eng::Node* parent = pa ? pa : _layer;
  if (parent && num->node().parent() != parent) num->node().SetParent(parent);
  return num;
}

FlyNum* FlyNumPool::generateFlyNum(FlyType type, double num, eng::Vec3 pos, eng::Node* pa) {
  FlyNum* fly = checkFlyNum(pa);
  if (!fly) return nullptr;
  fly->node().SetWorldPosition(pos);
  fly->node().SetActive(true);
  fly->setData(type, num);
  return fly;
}

void FlyNumPool::recoverFlyNum(FlyNum* obj) {
  if (!obj) return;
  obj->node().SetActive(false);
  if (std::find(_pool.begin(), _pool.end(), obj) == _pool.end()) _pool.push_back(obj);
}
