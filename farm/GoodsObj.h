#pragma once
// One goods item on the conveyor belt: it carries the value of one animal cycle from its farm's exit
// point onto the belt, rides up to its collection point and is handed back to the farm scene there.
// Made and pooled by the farm scene, never destroyed.
#include "engine/core/Component.h"
#include "engine/core/Node.h"

class FarmScene;

class GoodsObj : public eng::Component {
 public:
  // Upward speed on the belt in layout units per second (setting "GoodsSpeed").
  static inline float GoodsSpeed = 0.0f;

  explicit GoodsObj(FarmScene& scene) : _scene(scene) {}

  eng::Vec3 startPos{};
  float endY = 0.0f;
  // The collector this item is delivered to (0-based), or -1 for the top of the belt. An item that
  // reaches its collector's height before that collector has been placed waits there for it.
  int collectorIndex = -1;
  bool canMove = false;

  float income() const { return _income; }
  float zorder() const { return node().WorldPosition().y; }
  void changeSiblingIndex(int index) { node().SetSiblingIndex(index); }

  // chuansong: the farm's exit point the item starts from (none: it starts where it is).
  void setData(float inCome, eng::Vec3 pos, eng::Node* chuansong);
  void startChuanSong();
  void Update(float dt) override;
  // Whether the item is waiting at its collection height for its collector to appear.
  bool waitingForCollector() const { return _waiting; }

 private:
  FarmScene& _scene;
  float _income = 0.0f;
  bool _waiting = false;
};
