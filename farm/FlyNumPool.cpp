/*
 * Lends out floating numbers and takes them back. A request takes an idle or new number, hangs it
 * under the wanted parent, places it, shows it and starts its rise. The way back is wired once,
 * when the number is made, so a caller need not return it by hand.
 */
#include "farm/FlyNumPool.h"

#include "common/Log.h"
#include "foundation/RefCheck.h"

namespace {
// Checked before the pool is built on the layer.
FlyNumPool::Factory Checked(FlyNumPool::Factory factory, eng::Node* numberLayer) {
  RefCheck::All("FlyNumPool", {{"numberLayer", numberLayer}, {"factory", factory}});
  return factory;
}
}  // namespace

FlyNumPool::FlyNumPool(eng::Node* numberLayer, Factory factory)
    : _factory(Checked(std::move(factory), numberLayer)),
      _pool(*numberLayer, [this](eng::Node& p) { return Make(p); }) {}

FlyNum* FlyNumPool::Make(eng::Node& parent) {
  FlyNum* num = _factory(parent);
  // Numbers outlive the pool when its host goes first: they then only hide.
  if (num)
    num->onRecover = [give = _pool.Returner()](FlyNum* n) {
      n->node().SetActive(false);
      give(n);
    };
  return num;
}

FlyNum* FlyNumPool::checkFlyNum(eng::Node* pa) {
  FlyNum* num = _pool.Take();
  if (!num) {
    eng::Log::Error("floating number cannot be made: the template made nothing");
    return nullptr;
  }
  // A reused number may still hang under its previous caller's parent, so the parent is settled on
  // every take.
  eng::Node* parent = pa ? pa : &_pool.parent();
  if (num->node().parent() != parent) num->node().SetParent(parent);
  return num;
}

FlyNum* FlyNumPool::generateFlyNum(FlyType type, double num, eng::Vec3 pos, eng::Node* pa) {
  FlyNum* fly = checkFlyNum(pa);
  if (!fly) return nullptr;
  // Position comes before setData, which starts the rise from wherever the number stands.
  fly->node().SetWorldPosition(pos);
  fly->node().SetActive(true);
  fly->setData(type, num);
  return fly;
}

void FlyNumPool::recoverFlyNum(FlyNum* obj) {
  if (!obj) return;
  obj->node().SetActive(false);
  _pool.Give(obj);
}
