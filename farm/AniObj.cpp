/*
 * Drives one farm animal round a loop: walk to the trough, eat, walk back, wait. ChangeState sets
 * the look of a state and loads its wait, while Update moves the animal, counts the waits down and
 * picks the next state. init has to run before walking or hatching, because it supplies the road's
 * two ends and the scale to grow back to. A hatched animal stays in Born, which Update leaves
 * alone, until the Arrival routine has brought it to the farm and starts the loop. The aniW and
 * lubuW pair shows the normal animal, aniR and lubuR the excited one.
 */
#include "farm/AniObj.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/Tween.h"
#include "farm/Farm.h"
#include "farm/FarmHud.h"
#include "farm/FarmUtil.h"
#include "foundation/Config.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "foundation/Utils.h"

namespace {
// Undoes the parent's offset and scale in x and y: with the parent at x 100 and scale 2, world x
// 300 becomes (300 - 100) / 2 = 100. A scale of 0 leaves the offset undivided, and z is only
// shifted.
eng::Vec3 WorldToLocal(const eng::Node& parent, eng::Vec3 world) {
  // Positions are offsets scaled by every parent's scale (no rotation on the farm's nodes).
  const eng::Vec3 origin = parent.WorldPosition();
  const eng::Vec3 s = parent.WorldScale();
  auto div = [](float v, float k) { return k != 0 ? v / k : v; };
  return {div(world.x - origin.x, s.x), div(world.y - origin.y, s.y), world.z - origin.z};
}

// Moves a node under a new parent, keeping where it is on the screen.
void Reparent(eng::Node& node, eng::Node& parent) {
  // Must be read before SetParent, since the world position depends on the parent.
  const eng::Vec3 world = node.WorldPosition();
  node.SetParent(&parent);
  node.localPosition = WorldToLocal(parent, world);
}
}  // namespace

AniObj::AniObj(const AniObjRefs& refs, Farm& farm) : AniObjRefs(refs), _parent(farm) {
  RefCheck::All("AniObj", {{"starObj", starObj},
                           {"shadow", shadow},
                           {"btnExcited", btnExcited},
                           {"btnGold", btnGold},
                           {"btnRed", btnRed},
                           {"aniW", aniW},
                           {"aniR", aniR},
                           {"lubuW", lubuW},
                           {"lubuR", lubuR}});
}

// Call it once per animal: each call adds the three button listeners again. start and end must be
// set before randomStart, which reads them.
void AniObj::init(bool star, float speed, eng::Node& s, eng::Node& e, int farmType) {
  _scale = node().localScale;
  changeStar(star);
  baseSpeed = speed;
  checkTimeScale();
  start = &s;
  end = &e;
  initRes(farmType);
  randomStart();
  btnExcited->AddListener([this] { clickExcited(); });
  btnGold->AddListener([this] { clickGold(); });
  btnRed->AddListener([this] { clickRed(); });
}

void AniObj::initRes(int type) {
  if (isInited) return;
  isInited = true;
  const FarmActiveConfig* row = [type]() -> const FarmActiveConfig* {
    const auto* tbl = TableManager::GetTable<FarmActiveTbl>();
    return tbl ? tbl->GetConfig(type) : nullptr;
  }();
  const std::string path = "Bonekit/animal/" + (row ? row->aniRes : std::string()) + "/bonekit_SkeletonData";
  const bool loaded = row && aniW->SetSkeleton(path);
  if (loaded) aniR->SetSkeleton(path);
  // Without a table row or a loaded skeleton, aniW and aniR are not played; the lubu pair does not
  // depend on the row and plays anyway.
  for (BonekitPlay* b : {aniW, lubuW, aniR, lubuR})
    if (loaded || (b != aniW && b != aniR)) b->Play();
  aniR->changeTimeScale(DataManager::ExcitedSpeedMul);
  lubuR->changeTimeScale(DataManager::ExcitedSpeedMul);
}

// Picks a spot on the road at least 150 past its start: with start x -300 and end x 400, x lies
// between -150 and 400. zorder takes the y of that spot.
void AniObj::randomStart() {
  eng::Vec3 p;
  p.x = Utils::RandomRange(start->localPosition.x + 150, end->localPosition.x);
  p.y = start->localPosition.y + Utils::RandomRange(-60.f, 40.f);
  p.z = start->localPosition.z;
  node().localPosition = p;
  zorder = p.y;
}

// The lubu pair shows only on the way back, and only the one matching the excitement. The hidden
// ones are played too, so clickExcited and the end of the excitement only have to switch nodes.
void AniObj::WalkLook(bool toTrough) {
  const bool excited = excitedTime > 0;
  aniW->changeDir(toTrough);
  aniR->changeDir(toTrough);
  lubuW->node().SetActive(!toTrough && !excited);
  lubuR->node().SetActive(!toTrough && excited);
  for (BonekitPlay* b : {aniW, aniR, lubuW, lubuR}) b->Play();
}

// Does not draw a new speed; callers use resetSpeed where one is wanted. Update does not when
// eating ends, so the walk back keeps the speed of the walk to the trough.
void AniObj::ChangeState(AniState s) {
  _state = s;
  // Eating and the rest after the walk back are waits the frame counts down; any other state ends them.
  _waitThen = s == AniState::Eating ? AniState::GoBack : s == AniState::Wait ? AniState::GoEat : AniState::None;
  _waitLeft = s == AniState::Eating ? Config::Get<float>("AniEatingTime")
              : s == AniState::Wait ? Config::Get<float>("AniWaitTime")
                                    : 0.0f;
  switch (s) {
    case AniState::Born:
      aniW->changeDir(true);
      aniW->Play();
      break;
    case AniState::GoEat:
      WalkLook(true);
      break;
    case AniState::GoBack:
      WalkLook(false);
      break;
    case AniState::Eating:
      aniW->Play("heshui", true);
      aniR->Play("heshui", true);
      break;
    case AniState::None:
    case AniState::Wait:
      break;
  }
}

// Varies the speed by up to half a percent, 199 to 201 for a base of 200, so animals with equal
// base speeds drift apart.
void AniObj::resetSpeed() { _speed = baseSpeed * Utils::RandomRange(0.995f, 1.005f); }

void AniObj::MoveToEat() {
  ChangeState(AniState::GoEat);
  resetSpeed();
}

void AniObj::StartOnWalk(float share) {
  const float sx = start->localPosition.x;
  const float road = end->localPosition.x - sx;
  const float along = 2 * road * std::clamp(share, 0.0f, 1.0f);
  if (along <= road) {
    node().localPosition.x = sx + along;
    MoveToEat();
  } else {
    node().localPosition.x = sx + 2 * road - along;
    ChangeState(AniState::GoBack);
    resetSpeed();
  }
}

void AniObj::StarFromEgg() {
  ChangeState(AniState::Born);
  node().SetActive(true);
}

void AniObj::changeStar(bool star) { starObj->SetActive(star); }
void AniObj::changeGold(bool show) { btnGold->node().SetActive(show); }
void AniObj::changeRed(bool show) { btnRed->node().SetActive(show); }
bool AniObj::showReward() const { return btnGold->node().activeSelf() || btnRed->node().activeSelf(); }

float AniObj::excitedMul() const { return excitedTime > 0 ? DataManager::ExcitedSpeedMul : 1.0f; }

// Without a HUD page the factor is 1, normal speed.
float AniObj::crazyMul() const {
  const FarmHud* page = _parent.hud();
  return page ? page->crazyMulSpeed() : 1.0f;
}

void AniObj::clickGold() {
  _parent.addGoldValue(isStar(), &btnGold->node());
  changeGold(false);
  DataManager::Instance()->showClickAd();
}

void AniObj::clickRed() {
  _parent.addRedValue(&btnRed->node());
  changeRed(false);
  DataManager::Instance()->showClickAd();
}

// Ignored during the arrival. Tapping an excited animal sets the time back to its full length; it
// does not add up.
void AniObj::clickExcited() {
  if (_state == AniState::Born) return;
  excitedTime = Config::Get<float>("ExcitedTime");
  aniW->node().SetActive(false);
  lubuW->node().SetActive(false);
  aniR->node().SetActive(true);
  lubuR->node().SetActive(_state == AniState::GoBack);
  DataManager::Instance()->showClickAd();
}

void AniObj::BornFromEgg(eng::Node& pos, eng::Node& feidie) {
  ChangeState(AniState::Born);
  Reparent(node(), pos);
  // Relative to pos, this is where the animal stood before, and Arrival's jump lands there. It
  // must be taken before the next line moves the animal to feidie.
  bornPos = {node().localPosition.x, node().localPosition.y};
  node().localPosition = WorldToLocal(pos, feidie.WorldPosition());
  node().localScale = {0, 0, 1};
  shadow->SetActive(false);
  node().SetActive(true);
  StartRoutine(Arrival());
}

// The move and the scaling run together and are not awaited. The 1.8 seconds start with them, so
// the animal rests at pos for about 1.4 seconds before its one-second jump to bornPos.
eng::Routine AniObj::Arrival() {
  co_await eng::Seconds(0.4f);
  eng::Tween::LocalMove(node(), {0, 0, 0}, 0.4f);
  eng::Tween::Scale(node(), _scale, 0.4f);
  co_await eng::Seconds(1.8f);
  const eng::Vec2 target = bornPos;
  // Lowered before the tween starts, because its completion raises the flag that the routine waits
  // for.
  _arrivalDone = false;
  eng::Tween::Value(
      1.0f,
      [this, target](float t) {
        const eng::Vec2 p = Utils::Parabola(eng::Vec2{0, 0}, target, 100, t);
        node().localPosition = {p.x, p.y, 0};
      },
      &node())
      .OnComplete([this] { _arrivalDone = true; });
  co_await eng::Until([this] { return _arrivalDone; });
  shadow->SetActive(true);
  node().localScale = _scale;
  Reparent(node(), *_parent.AniContent);
  // Read after the change of parent, when y is relative to AniContent; needSort is set because
  // zorder changed.
  zorder = node().localPosition.y;
  _parent.needSort = true;
  MoveToEat();
}

void AniObj::checkTimeScale() { checkTimeScale(crazyMul()); }

// Does nothing while the factor stays the same; initCheck lets the first call through even if the
// factor equals the initial 1. A factor of 2 plays aniW at 1.5 * 2 = 3, and aniR at 3 times
// ExcitedSpeedMul.
void AniObj::checkTimeScale(float c) {
  if (initCheck && c == lastTimeScale) return;
  initCheck = true;
  lastTimeScale = c;
  aniW->changeTimeScale(aniTimeScale * c);
  lubuW->changeTimeScale(aniTimeScale * c);
  aniR->changeTimeScale(aniTimeScale * c * DataManager::ExcitedSpeedMul);
  lubuR->changeTimeScale(aniTimeScale * c * DataManager::ExcitedSpeedMul);
}

void AniObj::Update(float dt) {
  // The frame's time is used up phase by phase: a walk or a wait that ends inside the frame hands
  // the rest of it to the next phase, so a cycle lasts the same game time at any frame rate.
  float left = dt;
  const float crazy = crazyMul();  // the page's, asked once a frame
  // The cap of 8 phases keeps the loop finite whatever the speeds and wait times are.
  for (int phases = 0; left > 0 && phases < 8; ++phases) {
    switch (_state) {
      case AniState::GoEat:
      case AniState::GoBack: {
        const bool toTrough = _state == AniState::GoEat;
        const float v = _speed * speedMul * crazy * excitedMul();
        const float target = toTrough ? end->localPosition.x : start->localPosition.x;
        const float distance = toTrough ? target - node().localPosition.x : node().localPosition.x - target;
        if (v * left >= distance) {
          node().localPosition.x = target;
          // Takes off the time the walk needed: at speed 100 with 10 to go and 0.15 s left, 0.05 s
          // remain and are charged to the wait below. An animal already at or past the target uses
          // no time, which also avoids dividing by a speed of 0.
          left = v > 0 && distance > 0 ? left - distance / v : left;
          ChangeState(toTrough ? AniState::Eating : AniState::Wait);
          _waitLeft -= left;  // the wait began on arrival
          left = 0;           // the arrival frame ends in Eating / Wait, as it always has
        } else {
          node().localPosition.x += toTrough ? v * left : -v * left;
          left = 0;
        }
        break;
      }
      case AniState::Eating:
      case AniState::Wait:
        // Eating and Wait are visible in state() only until the next Update with time to spend.
        // From then on the state is None, and _waitThen alone tells that a wait is running.
        _state = AniState::None;
        [[fallthrough]];
      case AniState::None: {
        if (_waitThen == AniState::None) {
          left = 0;
          break;
        }
        _waitLeft -= left;
        // A remainder within kWaitEpsilon counts as finished, so rounding does not cost another
        // frame.
        if (_waitLeft > kWaitEpsilon) {
          left = 0;
          break;
        }
        // The overshoot goes to the walk: 0.02 s of wait against 0.05 s of frame leaves 0.03 s. If
        // the wait ended within the epsilon, left is zero or just below and the loop stops with
        // the new state already set.
        left = -_waitLeft;
        const AniState next = _waitThen;
        if (next == AniState::GoBack) {
          ChangeState(AniState::GoBack);
        } else {
          ChangeState(AniState::GoEat);
          resetSpeed();
          // The star mark at this moment decides what the item is worth.
          _parent.addBeltObj(isStar());
        }
        break;
      }
      case AniState::Born:
        left = 0;
        break;
    }
  }
  // Counted after the movement, so the frame in which the excitement ends is still walked at the
  // excited speed. The lubu choice must match WalkLook: shown only on the way back.
  if (excitedTime > 0) {
    excitedTime -= dt;
    if (excitedTime <= 0) {
      aniW->node().SetActive(true);
      lubuW->node().SetActive(_state == AniState::GoBack);
      aniR->node().SetActive(false);
      lubuR->node().SetActive(false);
    }
  }
  checkTimeScale(crazy);
}
