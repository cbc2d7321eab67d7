/*
 * Carries one goods item: setData loads and stops it, startChuanSong slides it onto the belt, and
 * Update then lifts it to endY and returns it to the scene.
 */
#include "farm/GoodsObj.h"

#include "engine/core/Tween.h"
#include "farm/FarmScene.h"

void GoodsObj::setData(float inCome, eng::Vec3 pos, eng::Node* chuansong) {
  _income = inCome;
  startPos = pos;
  if (chuansong) node().SetWorldPosition(chuansong->WorldPosition());
  canMove = false;
  _waiting = false;
}

void GoodsObj::startChuanSong() {
  node().SetActive(true);
  eng::Node& n = node();
  const eng::Vec3 rest = startPos;
  // Two legs, 0.5 s and 0.4 s; only after both may the item ride and the scene re-sort.
  eng::Tween::LocalMove(n, {20, rest.y, 0}, 0.5f).OnComplete([this, rest] {
    eng::Tween::LocalMove(node(), rest, 0.4f).OnComplete([this] {
      canMove = true;
      _scene.needSortGoods = true;
    });
  });
}

void GoodsObj::Update(float dt) {
  if (!canMove) return;
  // Index 2 needs at least three collectors; a negative index needs none.
  const bool collectorReady = collectorIndex < 0 || static_cast<int>(_scene.collects.size()) > collectorIndex;
  float y = node().localPosition.y + GoodsSpeed * dt;
  if (y >= endY) {
    if (!collectorReady) {
      // Held at the collection height until the collector that takes this item exists.
      node().localPosition.y = endY;
      _waiting = true;
      return;
    }
    node().localPosition.y = y;
    // Cleared before the hand-over, so a later Update cannot return the item twice.
    canMove = false;
    _waiting = false;
    _scene.recoverGoods(this);
    return;
  }
  node().localPosition.y = y;
}
