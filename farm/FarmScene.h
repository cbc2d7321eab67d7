#pragma once
// The controller of the farm area of the main scene: it builds the column of farms from the player
// record (every open farm up to the fifth locked one), sizes the background and the conveyor belt to
// it and places a collector for every further block of five farms, adds the next farm when one opens,
// sends the store vehicles off and pays their deliveries, pools and orders the goods on the belt and
// keeps the store button up to date. It is also the entry point screens use to refresh a farm.
//
// Belt coordinates (goods and collectors under beltContent) are measured from the top of the farm
// row, y up, so they do not move when the row grows.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "farm/CarObj.h"
#include "farm/Farm.h"
#include "farm/FarmHud.h"
#include "farm/GoodsObj.h"
#include "foundation/Pool.h"
#include "foundation/SingletonBehaviour.h"

struct FarmData;
class FarmScene;

// The references the main scene provides (its builder fills them). The templates copy a farm, a
// vehicle or a goods item under the given parent, for the given scene.
struct FarmSceneRefs {
  eng::Button* btnStore = nullptr;
  eng::Text* txtStoreLv = nullptr;
  eng::Text* txtStoreStock = nullptr;
  eng::Node* storeIcon = nullptr;
  eng::Node* roadContent = nullptr;
  std::function<CarObj*(eng::Node& parent, FarmScene& scene)> carObj;
  eng::Node* carStart = nullptr;
  eng::Node* carEnd = nullptr;
  eng::ScrollView* FarmScroll = nullptr;
  eng::Node* farmContent = nullptr;
  eng::Image* farmBg = nullptr;
  eng::Node* belt = nullptr;
  eng::Node* beltContent = nullptr;
  std::function<GoodsObj*(eng::Node& parent, FarmScene& scene)> goodsObj;
  std::function<Farm*(eng::Node& parent, FarmScene& scene)> FarmObj;
  std::function<eng::Node*(eng::Node& parent)> collectorObj;
};

class FarmScene : public SingletonBehaviour<FarmScene>, public FarmSceneRefs {
 public:
  // Height of one farm in the row; five farms and the gap of a collector make the 1715 units between
  // two collectors.
  static constexpr float FarmHeight = 343.0f;
  static constexpr float FirstCollectorY = -1700.0f;
  static constexpr float CollectorStep = -1715.0f;
  // Room below the last farm: the page's dock covers the column's lowest units, and without it the
  // last farm (its open button too) would stay under the dock with the column at its end.
  static constexpr float EndRoom = 124.0f;

  // A missing reference raises MissingRefError.
  explicit FarmScene(FarmSceneRefs refs);

  float carDelay = 0.0f;
  float carTime = 0.0f;
  float roadWidth = 0.0f;
  std::vector<Farm*> farms;
  std::vector<eng::Node*> collects;
  float generateCar = 0.0f;
  // The vehicles: idle ones wait in the pool for their next departure (Made() lists them all).
  Pool<CarObj> cars;
  float doubleSpeed = 0.0f;
  // Every goods item made, in drawing order after each sort.
  std::vector<GoodsObj*> sortGoods;
  // The goods items: idle ones wait in the pool for the next animal cycle.
  Pool<GoodsObj> goods;
  bool needSortGoods = false;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  void FreshCanActive();
  void freshFarmUp(int type);
  void freshFarmStar(int type);
  void Guide1();
  void clickStore();
  void AddFarm();
  void addGoods(float posY, float income, int farmIndex, eng::Node* chuanSong);
  void recoverGoods(GoodsObj* obj);
  void CarEnd(CarObj* car, double value);
  void resetDoubleSpeed();

  // A farm's height in belt coordinates (its centre, measured from the top of the row).
  float RowY(const Farm& farm) const;
  // Where collector i stands on the belt.
  static float CollectorY(int i) { return CollectorStep * static_cast<float>(i) + FirstCollectorY; }
  Farm* FarmOfType(int type) const;
  // Whether the row is built (the first resize has run).
  bool built() const { return _built; }
  // The display over the farms (the main page), handed over by the scene set-up; nullptr: none.
  FarmHud* hud() const { return _hud; }
  void SetHud(FarmHud* hud) { _hud = hud; }

 private:
  CarObj* NewCar(eng::Node& parent);
  GoodsObj* NewGoods(eng::Node& parent);
  void AppendFarm(FarmData* record);
  void Relayout();
  void SyncBelt();
  void SizeBelt();
  void SendCar();
  eng::Routine BuildRow();
  eng::Routine LaterSizeBg();
  eng::Routine ResizeAfter(float seconds);
  FarmHud* _hud = nullptr;
  bool _built = false;
  int _storeLv = -1;
  double _storeStock = -1;
  int _storeAffordable = -1;
};
