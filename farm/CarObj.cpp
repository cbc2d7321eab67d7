#include "farm/CarObj.h"

#include <cmath>

#include "data/DataManager.h"
#include "farm/FarmScene.h"
#include "main/MainPage.h"

void CarObj::initSpeed(float s, eng::Node* start, eng::Node* end) {
  speed = s;
  carStart = start;
  carEnd = end;
  if (btnCar) {
    btnCar->RemoveAllListeners();
    btnCar->AddListener([this] { clickCar(); });
  }
}

void CarObj::changeRes(const std::string& res) {
  if (res == lastRes) return;
  lastRes = res;
  const std::string path = "Bonekit/feiji/" + res + "/bonekit_SkeletonData";
  for (BonekitPlay* look : {carW, carR}) {
    if (!look) continue;
    if (look->SetSkeleton(path)) look->Play();
  }
}

void CarObj::reset(double v) {
  value = v;
  if (carStart) node().localPosition = carStart->localPosition;
  node().SetActive(true);
  _state = carState::Run;
}

void CarObj::clickCar() {
  if (FarmScene* scene = FarmScene::Instance()) scene->resetDoubleSpeed();
  if (DataManager* dm = DataManager::Instance()) dm->showClickAd();
}

void CarObj::Update(float dt) {
  if (_state != carState::Run || !carEnd) return;
  const eng::Vec3 here = node().localPosition;
  const eng::Vec3 to = carEnd->localPosition;
  const eng::Vec3 d = to - here;
  const float remaining = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const DataManager* dm = DataManager::Instance();
  const MainPage* page = MainPage::Instance();
  float step = dt * speed * (dm ? dm->carSpeedMul : 1.0f) * (page ? page->crazyMulSpeed() : 1.0f);
  const FarmScene* scene = FarmScene::Instance();
  const bool boosted = scene && scene->doubleSpeed > 0;
  if (carR && carR->node().activeSelf() != boosted) carR->node().SetActive(boosted);
  if (carW && carW->node().activeSelf() == boosted) carW->node().SetActive(!boosted);
  if (boosted) step *= 2;
  if (step >= remaining) {
    _state = carState::Wait;
    node().SetActive(false);
    if (FarmScene* s = FarmScene::Instance()) s->CarEnd(this, value);
    return;
  }
  node().localPosition = here + d * (step / remaining);
}
