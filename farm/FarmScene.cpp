/*
 * Runs the farm column, the belt beside it and the store vehicles. Start launches BuildRow, which
 * appends farms from the player record; AddFarm later extends the column through the same
 * AppendFarm and Relayout. Income travels in two stages: addGoods puts an item on the belt,
 * recoverGoods turns it into store stock, and CarEnd turns a vehicle's load into gold and
 * experience. Update drives departures, the double-speed countdown, the store button and the
 * drawing order of the goods. Vehicles and goods are pooled, so they are set up anew for each use.
 */
#include "farm/FarmScene.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "farm/FarmUtil.h"
#include "farm/StoreView.h"
#include "foundation/Config.h"
#include "foundation/NearlySorted.h"
#include "foundation/RefCheck.h"
#include "foundation/Utils.h"
#include "ui/AtlasManager.h"

namespace {
// Checks the references before the constructor moves them. The pools dereference roadContent and
// beltContent in the initializer list, so a check in the constructor body would come too late.
FarmSceneRefs& Checked(FarmSceneRefs& refs) {
  RefCheck::All("FarmScene", {{"btnStore", refs.btnStore},
                              {"txtStoreLv", refs.txtStoreLv},
                              {"txtStoreStock", refs.txtStoreStock},
                              {"storeIcon", refs.storeIcon},
                              {"roadContent", refs.roadContent},
                              {"carObj", refs.carObj},
                              {"carStart", refs.carStart},
                              {"carEnd", refs.carEnd},
                              {"FarmScroll", refs.FarmScroll},
                              {"farmContent", refs.farmContent},
                              {"farmBg", refs.farmBg},
                              {"belt", refs.belt},
                              {"beltContent", refs.beltContent},
                              {"goodsObj", refs.goodsObj},
                              {"FarmObj", refs.FarmObj},
                              {"collectorObj", refs.collectorObj}});
  return refs;
}
}  // namespace

FarmScene::FarmScene(FarmSceneRefs refs)
    : FarmSceneRefs(std::move(Checked(refs))),
      cars(*roadContent, [this](eng::Node& parent) { return NewCar(parent); }),
      goods(*beltContent, [this](eng::Node& parent) { return NewGoods(parent); }) {}

void FarmScene::Awake() {
  carDelay = Config::Get<float>("StoreCarDelay");
  carTime = Config::Get<float>("StoreCarTime");
  FarmUtil::initFarmParams();
  GoodsObj::GoodsSpeed = Config::Get<float>("GoodsSpeed");
  btnStore->AddListener([this] { clickStore(); });
}

// roadWidth has to be set before the first vehicle is made, because NewCar derives the speed from
// it.
void FarmScene::Start() {
  FarmScroll->AddScrollListener([this](eng::Vec2) { SyncBelt(); });
  roadWidth = roadContent->size.x;
  StartRoutine(BuildRow(), "build");
}

// Speed is road width over travel time: 1000 units in 5 seconds give 200 units a second. A carTime
// of 0 gives speed 0 instead of a division by zero.
CarObj* FarmScene::NewCar(eng::Node& parent) {
  CarObj* car = carObj(parent, *this);
  car->initSpeed(carTime > 0 ? roadWidth / carTime : 0.0f, *carStart, *carEnd);
  car->node().SetActive(false);
  return car;
}

// An item enters sortGoods once, when it is made, and stays there while idle in the pool. Adding
// it on each use would list it twice.
GoodsObj* FarmScene::NewGoods(eng::Node& parent) {
  GoodsObj* item = goodsObj(parent, *this);
  sortGoods.push_back(item);
  return item;
}

// Farm positions count from the centre of the content, belt positions from its top, half the
// height further up. The first farm is always at -171.5 and the second at -514.5, however long the
// column is.
float FarmScene::RowY(const Farm& farm) const { return farm.node().localPosition.y - farmContent->size.y / 2; }

Farm* FarmScene::FarmOfType(int type) const {
  for (Farm* f : farms)
    if (f->Type == type) return f;
  return nullptr;
}

// The farm is placed by Relayout before it receives its record, so setData runs with the farm at
// its position in the column.
void FarmScene::AppendFarm(FarmData* record) {
  Farm* farm = FarmObj(*farmContent, *this);
  farms.push_back(farm);
  Relayout();
  farm->setData(record);
}

// Recomputes the position of every farm, since the content grows around its centre. Two farms give
// a height of 343 * 2 + 124 = 810, with centres at 233.5 and -109.5; the 124 units stay free below
// the last one.
void FarmScene::Relayout() {
  const float h = FarmHeight * static_cast<float>(farms.size()) + EndRoom;
  farmContent->size.y = h;
  for (size_t i = 0; i < farms.size(); ++i)
    farms[i]->node().localPosition.y = h / 2 - FarmHeight * (static_cast<float>(i) + 0.5f);
  // Keep the scroll offset inside the new bounds and the content where the offset says.
  FarmScroll->SetContentOffset(FarmScroll->contentOffset());
  // The belt and the background span the row from the frame a farm appears in; waiting for the
  // resize would leave the row without its belt for half a second.
  SizeBelt();
  SyncBelt();
}

void FarmScene::SizeBelt() {
  const float h = farmContent->size.y;
  belt->size.y = h;
  for (const auto& c : belt->children())
    if (c.get() != beltContent) c->size.x = h;  // the belt picture lies on its side along the row
  farmBg->node().size.y = h + 50;
}

// Keeps the belt level with the scrolled content. beltContent sits half a height above the belt's
// centre, which puts its origin at the top of the row, where belt coordinates start.
void FarmScene::SyncBelt() {
  const float y = farmContent->localPosition.y;
  belt->localPosition.y = y;
  beltContent->localPosition.y = farmContent->size.y / 2;
  farmBg->node().localPosition.y = y + 50;
}

eng::Routine FarmScene::BuildRow() {
  PlayerData* p = PlayerData::Current();
  if (p) {
    int locked = 0;
    // Iterates by reference because each farm is handed the address of the player's own record.
    // The fifth locked farm is still appended before the loop stops.
    for (FarmData& record : p->farms) {
      AppendFarm(&record);
      if (!record.isActive && ++locked == 5) break;
    }
  }
  co_await eng::Seconds(0.5f);
  co_await LaterSizeBg();
  // Set after the collectors are placed. With eleven farms that is about 1.5 seconds: the first
  // wait and one pause for each of two collectors.
  _built = true;
}

eng::Routine FarmScene::LaterSizeBg() {
  SizeBelt();
  SyncBelt();
  // Five farms need no collector, six to ten need one, eleven need two. An empty column gives -1 /
  // 5, which truncates to 0.
  const int num = (static_cast<int>(farms.size()) - 1) / 5;
  for (int i = static_cast<int>(collects.size()); i < num; ++i) {
    eng::Node* c = collectorObj(*beltContent);
    c->localPosition = {0, CollectorY(i), 0};
    c->SetAsFirstSibling();  // under the goods
    collects.push_back(c);
    co_await eng::Seconds(0.5f);
  }
}

eng::Routine FarmScene::ResizeAfter(float seconds) {
  co_await eng::Seconds(seconds);
  co_await LaterSizeBg();
}

void FarmScene::AddFarm() {
  if (farms.empty()) return;
  PlayerData* p = PlayerData::Current();
  if (!p) return;
  // Relies on farm types being consecutive numbers: the new farm is the one whose type follows the
  // last in the column.
  FarmData* next = p->GetFarmData(farms.back()->Type + 1);
  if (!next) return;
  AppendFarm(next);
  StartRoutine(ResizeAfter(0.5f));
}

// Checks farms from the top and stops at the first that returns -1; those below it are not asked.
void FarmScene::FreshCanActive() {
  for (Farm* f : farms)
    if (f->checkLockInfo() == -1) break;
}

void FarmScene::freshFarmUp(int type) {
  if (Farm* f = FarmOfType(type)) f->freshFarmUp();
}

void FarmScene::freshFarmStar(int type) {
  if (Farm* f = FarmOfType(type)) f->freshFarmStar();
}

void FarmScene::Guide1() {
  if (!farms.empty()) farms.front()->guide1();
}

void FarmScene::clickStore() { StoreView::Show(); }

void FarmScene::addGoods(float posY, float income, int farmIndex, eng::Node* chuanSong) {
  GoodsObj* item = goods.Take();
  const float x = static_cast<float>(Utils::RandomRange(-20, 20));
  item->setData(income, {x, posY, 0}, chuanSong);
  item->node().SetActive(false);
  // farmIndex counts from 1. Farms 1 to 5 send their goods to the top of the row, at 0. Farms 6 to
  // 10 use collector 0 and farm 11 starts collector 1.
  if (farmIndex - 1 > 4) {
    const int c = (farmIndex - 1) / 5 - 1;
    item->collectorIndex = c;
    // Collectors appear with a delay, so goods may set off before theirs stands. CollectorY gives
    // the same place: collector 0 at -1700 makes endY -1750.
    const float cy = c < static_cast<int>(collects.size()) ? collects[c]->localPosition.y : CollectorY(c);
    item->endY = cy - 50;
  } else {
    item->collectorIndex = -1;
    item->endY = 0;
  }
  item->startChuanSong();
}

void FarmScene::recoverGoods(GoodsObj* obj) {
  if (!obj) return;
  obj->node().SetActive(false);
  goods.Give(obj);
  DataManager::Instance()->AddStoreValue(obj->income());
}

void FarmScene::CarEnd(CarObj* car, double value) {
  // The vehicle goes back to the pool before any early return, so a missing player or an empty
  // load does not lose it.
  if (car) cars.Give(car);
  DataManager* dm = DataManager::Instance();
  const PlayerData* p = PlayerData::Current();
  if (!p) return;
  const double gold = FarmUtil::DeliveryGold(value, dm->addPer(), p->hasDoubleProfit());
  if (gold <= 0) return;
  // Experience equals the gold paid, bonus and doubling included.
  dm->AddExp(gold);
  dm->addGold(gold);
  if (_hud && car) _hud->generateFlyNum(FlyType::Gold, gold, car->pos->WorldPosition(), nullptr);
}

// Restarts the countdown at its full length; time still left is replaced, not added to.
void FarmScene::resetDoubleSpeed() { doubleSpeed = Config::Get<float>("CarDoubleTime"); }

void FarmScene::SendCar() {
  DataManager* dm = DataManager::Instance();
  CarObj* car = cars.Take();
  car->changeRes(dm->storeCarLv);
  car->reset(dm->minStoreValue());
}

void FarmScene::Update(float dt) {
  // Vehicle departures, one every carDelay seconds of game time whatever the frame rate: the part of
  // the frame past a departure counts towards the next one.
  generateCar += dt;
  if (generateCar >= carDelay) {
    // With a delay of 3, reaching 3.2 carries 0.2 over. A 10-second frame carries at most 3, so
    // one more vehicle leaves on the next frame rather than a whole burst. A delay of 0 sends one
    // each frame.
    generateCar = carDelay > 0 ? std::min(generateCar - carDelay, carDelay) : 0;
    SendCar();
  }
  // Double speed.
  if (doubleSpeed > 0) doubleSpeed -= dt;
  // Store info (texts only rebuilt when they change).
  const PlayerData* p = PlayerData::Current();
  const DataManager* dm = DataManager::Instance();
  if (p) {
    // The cached values start at -1, so the first frame with a player fills the texts and the
    // button state.
    if (p->storeData.lv != _storeLv) {
      _storeLv = p->storeData.lv;
      txtStoreLv->text = "Lv." + std::to_string(_storeLv);
    }
    if (p->storeData.storeValue != _storeStock) {
      _storeStock = p->storeData.storeValue;
      txtStoreStock->text = Utils::GetString(_storeStock);
    }
    const int affordable = p->Gold > dm->storeCost ? 1 : 0;
    if (affordable != _storeAffordable) {
      _storeAffordable = affordable;
      storeIcon->SetActive(affordable == 1);
      AtlasManager::Instance()->SetObjectGray(&btnStore->node(), affordable == 0);
    }
  }
  // Goods order: higher items drawn first, lower ones in front; collectors stay below all goods.
  if (needSortGoods) {
    std::vector<std::pair<float, GoodsObj*>> keyed;
    keyed.reserve(sortGoods.size());
    // Their zorder, with the belt's place in the world found once for all of them.
    const eng::Node::WorldFrame belt = beltContent->ChildFrame();
    const eng::Node::WorldFrame::Turn turn = belt.turn();
    for (GoodsObj* g : sortGoods)
      keyed.emplace_back(g->node().parent() == beltContent ? belt.Place(g->node().localPosition, turn).y : g->zorder(),
                         g);
    StableSortNearlySorted(keyed, [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<eng::Node*> order;
    order.reserve(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i) {
      // The order is written back so that the next sort starts from a nearly sorted list, and
      // items at equal height keep their order instead of swapping in front of each other.
      sortGoods[i] = keyed[i].second;
      order.push_back(&sortGoods[i]->node());
    }
    // Each item at collects.size() + its rank, as changeSiblingIndex would put it, in one pass.
    beltContent->ArrangeChildren(collects.size(), order);
    needSortGoods = false;
  }
}
