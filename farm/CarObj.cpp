/*
 * Moves one vehicle in a straight line from carStart to carEnd, a little each frame, and hands its
 * trip value to the scene on arrival. initSpeed must have set the road ends before reset places
 * the vehicle and starts the run. Until then the state is Wait and Update returns at once.
 */
#include "farm/CarObj.h"

#include <cmath>

#include "data/DataManager.h"
#include "farm/FarmScene.h"
#include "foundation/RefCheck.h"

CarObj::CarObj(BonekitPlay* normal, BonekitPlay* boosted, eng::Button* button, eng::Node* rewardPoint, FarmScene& scene)
    : carW(normal), carR(boosted), btnCar(button), pos(rewardPoint), _scene(scene) {
  RefCheck::All("CarObj", {{"carW", carW}, {"carR", carR}, {"btnCar", btnCar}, {"pos", pos}});
}

void CarObj::initSpeed(float s, eng::Node& start, eng::Node& end) {
  speed = s;
  carStart = &start;
  carEnd = &end;
  // Old listeners go first, so calling this again does not make one tap count twice.
  btnCar->RemoveAllListeners();
  btnCar->AddListener([this] { clickCar(); });
}

void CarObj::changeRes(const std::string& res) {
  if (res == lastRes) return;
  lastRes = res;
  const std::string path = "Bonekit/feiji/" + res + "/bonekit_SkeletonData";
  for (BonekitPlay* look : {carW, carR})
    if (look->SetSkeleton(path)) look->Play();
}

void CarObj::reset(double v) {
  value = v;
  node().localPosition = carStart->localPosition;
  node().SetActive(true);
  _state = carState::Run;
}

void CarObj::clickCar() {
  _scene.resetDoubleSpeed();
  DataManager::Instance()->showClickAd();
}

void CarObj::Update(float dt) {
  if (_state != carState::Run) return;
  const eng::Vec3 here = node().localPosition;
  const eng::Vec3 to = carEnd->localPosition;
  const eng::Vec3 d = to - here;
  const float remaining = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const DataManager* dm = DataManager::Instance();
  const FarmHud* page = _scene.hud();
  float step = dt * speed * dm->carSpeedMul * (page ? page->crazyMulSpeed() : 1.0f);
  const bool boosted = _scene.doubleSpeed > 0;
  if (carR->node().activeSelf() != boosted) carR->node().SetActive(boosted);
  if (carW->node().activeSelf() == boosted) carW->node().SetActive(!boosted);
  if (boosted) step *= 2;
  // With 5 units left, a step of 6 ends the trip, while a step of 2 covers 2/5 of the way. A
  // distance of zero ends here too, so the division below never meets it.
  if (step >= remaining) {
    _state = carState::Wait;
    node().SetActive(false);
    _scene.CarEnd(this, value);
    return;
  }
  node().localPosition = here + d * (step / remaining);
}
