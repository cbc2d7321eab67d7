/*
 * Runs one pen from its farm record: setData picks the locked or the open face, and Update drives
 * the timers that hatch, offer bubbles and open the pen. Changes to the record are made through
 * DataManager; refetch then renews _data and the face is drawn again from it. Animals are kept in
 * anis and looked up by their index, because Update reorders the vector for drawing. Hatching and
 * star arrivals run as timed routines, and the pen's mask, shown for their length, also holds back
 * the egg countdown.
 */
#include "farm/Farm.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Tween.h"
#include "engine/io/Clock.h"
#include "common/Log.h"
#include "engine/io/PageEvent.h"
#include "engine/widgets/ScrollView.h"
#include "farm/FarmLevelUpView.h"
#include "farm/FarmScene.h"
#include "farm/FarmStarUpView.h"
#include "farm/FarmUtil.h"
#include "farm/NewFarmView.h"
#include "foundation/AuditMode.h"
#include "foundation/Config.h"
#include "foundation/Format.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/TimeUtils.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "foundation/tables/FarmTbl.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/Mask.h"

namespace {

// Shows or hides, touching the node only when that changes.
void Show(eng::Node* n, bool on) {
  if (n->activeSelf() != on) n->SetActive(on);
}
template <typename W>
void Show(W* w, bool on) {
  Show(&w->node(), on);
}

// Changes the parent without a visible jump: the world position is read before SetParent and
// written back after it, since the same local position would mean another place under the new
// parent.
void MoveUnder(eng::Node& node, eng::Node& parent) {
  const eng::Vec3 world = node.WorldPosition();
  node.SetParent(&parent);
  node.SetWorldPosition(world);
}

// Whether a world height lies inside the scroll view's visible rectangle.
bool InView(const eng::ScrollView& view, float worldY) {
  const eng::Node& n = view.node();
  const float centre = n.WorldPosition().y;
  // The node's position is taken as the middle of the view. A height of 800 at world scale 0.5
  // reaches 200 up and down; the absolute value keeps a mirrored scale from turning the range
  // inside out.
  const float half = n.size.y / 2 * std::abs(n.WorldScale().y);
  return worldY >= centre - half && worldY <= centre + half;
}

}  // namespace

// The references are moved into the FarmRefs base first, so the names checked below are the
// members, not the emptied parameter.
Farm::Farm(FarmRefs refs, FarmScene& scene) : FarmRefs(std::move(refs)), _scene(scene) {
  RefCheck::All("Farm", {{"farmImg1", farmImg1},
                         {"farmImg2", farmImg2},
                         {"houseImg", houseImg},
                         {"activeObj", activeObj},
                         {"lockObj", lockObj},
                         {"txtType", txtType},
                         {"aniNum", aniNum},
                         {"inCome", inCome},
                         {"btnUp", btnUp},
                         {"txtUp", txtUp},
                         {"maxObj", maxObj},
                         {"restIcon", restIcon},
                         {"upAni", upAni},
                         {"btnEgg", btnEgg},
                         {"imgGantan", imgGantan},
                         {"eggProg", eggProg},
                         {"eggProgTxt", eggProgTxt},
                         {"eggPos", eggPos},
                         {"aniBornPos", aniBornPos},
                         {"eggBonekit", eggBonekit},
                         {"feiDiePos", feiDiePos},
                         {"starBonekit", starBonekit},
                         {"starIcon", starIcon},
                         {"chuanSong", chuanSong},
                         {"StartPos", StartPos},
                         {"End", End},
                         {"AniContent", AniContent},
                         {"aniObj", aniObj},
                         {"aniIcon", aniIcon},
                         {"aniStarObj", aniStarObj},
                         {"btnObj", btnObj},
                         {"txtLockType", txtLockType},
                         {"txtCon", txtCon},
                         {"txtFarm", txtFarm},
                         {"btnActive", btnActive},
                         {"btnAdActive", btnAdActive},
                         {"txtActCost", txtActCost},
                         {"txtActiveTime", txtActiveTime},
                         {"mask", mask}});
  RefCheck::All("Farm", {{"stars", stars}});
  // The teleporter is moved between parents during an arrival; it rests under feiDiePos's parent.
  RefCheck::All("Farm", {{"feiDiePos's parent", feiDiePos->parent()}});
}

void Farm::Awake() {
  // Out of sight the animals keep walking (the economy), but their looks are left alone: the gate
  // is the pen's rectangle, in the animals' parent's space, grown by the margin in which a skeleton
  // still counts as in sight, so every skeleton is posed as before once it could be seen.
  eng::Vec2 at{};
  // Adds up the offsets from AniContent to the pen, without the pen's own, which gives the
  // content's place in pen space. A pen 600 wide with a summed x of 50 yields a gate from -350 to
  // 250 before the margin is added. The sum holds only while the nodes in between are neither
  // scaled nor turned.
  for (const eng::Node* n = AniContent; n && n != &node(); n = n->parent())
    at = {at.x + n->localPosition.x, at.y + n->localPosition.y};
  const eng::Vec2 half{node().size.x / 2, node().size.y / 2};
  AniContent->SetSightGate(
      eng::Box{-half.x - at.x, -half.y - at.y, half.x - at.x, half.y - at.y}.Grown(eng::SkeletonAnimator::kViewMargin));
  btnEgg->AddListener([this] { clickEgg(); });
  btnUp->AddListener([this] { clickUp(); });
  btnActive->AddListener([this] { clickActive(); });
  btnAdActive->AddListener([this] { clickAdActive(); });
}

// Null until a record is set, and callers also treat a null row as nothing to do.
const FarmConfig* Farm::levelRow() const {
  return _data ? FarmUtil::GetFarmByTypeAndLv(_data->type, _data->lv) : nullptr;
}

FarmHud* Farm::hud() const { return _scene.hud(); }

// When the player record is gone or has no farm of this type, the previous pointer is kept. The
// result is therefore null only if no record was ever set.
FarmData* Farm::refetch() {
  PlayerData* p = PlayerData::Current();
  FarmData* d = p ? p->GetFarmData(Type) : nullptr;
  if (d) _data = d;
  return _data;
}

// An animal's index is given once, when it is made, whereas its position in anis changes with the
// drawing order. Reading anis[index] instead would pick the wrong animal after a sort.
AniObj* Farm::animalByIndex(int index) const {
  for (AniObj* a : anis)
    if (a->index == index) return a;
  return nullptr;
}

void Farm::tintFloor(eng::Color c) {
  for (eng::Image* img : {farmImg1, farmImg2, houseImg}) img->color = c;
}

void Farm::setData(FarmData* data) {
  if (!data) return;
  _data = data;
  Type = data->type;
  // Odd types use fang_2 and even types fang_1: for type 3, 3 & 1 is 1, plus 1 gives 2.
  houseImg->SetSprite("fang_" + std::to_string((Type & 1) + 1), "character");
  Show(activeObj, data->isActive);
  Show(lockObj, !data->isActive);
  if (data->isActive) freshActive();
  else freshLock();
}

// ---- Locked face and activation ----

void Farm::freshLock() {
  if (!_data) return;
  const PlayerData* p = PlayerData::Current();
  const int32_t level = p ? p->PlayerLevel : 0;
  const int32_t unlock = FarmUtil::GetActiveFarmLv(Type);
  txtLockType->text = LocalizationManager::LookupFormat("farm_type", Type);
  const bool canOpen = level >= unlock;
  Show(btnObj, canOpen);
  Show(txtLockType, !canOpen);
  txtCon->text = canOpen ? LocalizationManager::Lookup("farm_canActive")
                         : LocalizationManager::LookupFormat("farm_activecon", unlock);
  // Only visibility is decided here; the countdown text is written by Update each frame while the
  // wait runs.
  if (_data->isActiving()) {
    txtFarm->text = LocalizationManager::Lookup("farm_activing");
    Show(btnActive, false);
    Show(btnAdActive, true);
    Show(txtActiveTime, true);
  } else {
    txtActCost->text = Utils::GetString(FarmUtil::FarmActiveCost(Type));
    Show(btnActive, true);
    Show(btnAdActive, false);
    Show(txtActiveTime, false);
  }
  tintFloor({1, 1, 1, 0.6f});
}

void Farm::clickActive() {
  if (!_data || _data->isActive) return;
  DataManager* dm = DataManager::Instance();
  PlayerData* p = PlayerData::Current();
  if (!p) return;
  if (p->PlayerLevel < FarmUtil::GetActiveFarmLv(Type)) {
    Tips::ShowByKey("lv_notEnough");
    return;
  }
  if (FarmUtil::FarmActiveCost(Type) > p->Gold) {
    Tips::ShowByKey("gold_notEnough");
    return;
  }
  // A second tap while the wait runs must not pay again (the button is hidden, but be safe).
  if (_data->isActiving()) return;
  // The pen stays locked after this. It opens through realFarmActive, called by Update when the
  // countdown runs out or by clickAdActive after a video.
  dm->enterActiveTime(Type);
  refetch();
  freshLock();
}

void Farm::clickAdActive() {
  if (!_data || _data->isActive || !_data->isActiving()) return;
  SDKManager* sdk = SDKManager::Instance();
  // The video can end after this node is gone, so the callback holds a weak token and tests it
  // before it reads any member.
  const std::weak_ptr<void> alive = node().Lifetime();
  // A failed or cancelled video never calls back: the farm keeps waiting.
  sdk->PlayVideoAd(AdType::Normal, [this, alive] {
    // The countdown may have opened the pen while the video played; without this test it would be
    // activated a second time.
    if (alive.expired() || !_data || _data->isActive) return;
    realFarmActive();
  });
}

// Updates the locked face as the player's level changes. Returns 0 when there is nothing to check
// (no record, already open or already waiting), -1 while the level is too low, and 1 when the pen
// can be activated.
int Farm::checkLockInfo() {
  if (!_data || _data->isActive || _data->isActiving()) return 0;
  const PlayerData* p = PlayerData::Current();
  const int32_t level = p ? p->PlayerLevel : 0;
  const int32_t unlock = FarmUtil::GetActiveFarmLv(Type);
  const bool canOpen = level >= unlock;
  Show(btnObj, canOpen);
  Show(txtLockType, !canOpen);
  if (!canOpen) return -1;
  txtCon->text = LocalizationManager::Lookup("farm_canActive");
  return 1;
}

void Farm::realFarmActive() {
  DataManager* dm = DataManager::Instance();
  dm->FarmActive(Type);
  // The record must be fetched after FarmActive, so that setData sees it as active and swaps the
  // locked face for the open one.
  setData(refetch());
  _scene.AddFarm();
}

// ---- Open face ----

void Farm::freshActive() {
  if (!_data) return;
  txtType->text = std::to_string(_data->type);
  const FarmConfig* row = levelRow();
  if (!row) return;
  // A farmCost of 0 marks the last level of a tier. From there the button offers the star-up
  // instead of a level-up, and at the highest star it disappears.
  const bool top = row->farmCost == 0;
  Show(maxObj, _data->star > 2);
  const bool upShown = !(_data->star == FarmUtil::kMaxStar && top);
  Show(btnUp, upShown);
  txtUp->text =
      top ? LocalizationManager::Lookup("farm_star") : LocalizationManager::LookupFormat("farm_up", _data->lv);
  checkEggProg();
  for (size_t i = 0; i < stars.size(); ++i)
    stars[i]->SetSprite(static_cast<int>(i) < _data->star ? "ui_icon_xx_1" : "ui_icon_xx_2");
  EggTime = static_cast<float>(row->EggTime);
  aniSpeedMul = row->aniSpeedUp;
  // Only the first drawing fills the countdown. This method runs again after every change, and
  // refilling each time would throw away the progress of the egg.
  if (isInit) {
    leftTime = EggTime;
    isInit = false;
  }
  inCome->text = FarmUtil::GetIncomeSpeedStr(*_data);
  const int32_t count = _data->aniNum + _data->aniStar;
  // Once the pen is full, the counter switches from animals to star animals. With animalNum 10,
  // animalStarNum 5, 8 normal and 2 star animals, the count is 10 and the label reads "2/5" in
  // yellow.
  const bool starCollecting = row->animalStarNum > 0 && count >= row->animalNum;
  aniIcon->SetSprite(FarmUtil::GetFarmIconUrl(Type, starCollecting), "character");
  Show(aniStarObj, starCollecting);
  aniNum->text = starCollecting ? Format::Composite("{0}/{1}", {_data->aniStar, row->animalStarNum})
                                : Format::Composite("{0}/{1}", {_data->aniNum, row->animalNum});
  aniNum->color = starCollecting ? eng::Color::FromBytes(0xff, 0xd8, 0x3a) : eng::Color::White();
  tintFloor(eng::Color::White());
  // The first farm's first egg needs no waiting: zero time left shows 100%, and the next Update
  // takes leftTime below zero, which is what clickEgg asks for.
  if (Type == 1 && count == 0) {
    leftTime = 0;
    freshEggProg();
  }
  freshUpHint();
}

void Farm::freshUpHint() {
  const FarmConfig* row = levelRow();
  if (!row || !_data) return;
  const PlayerData* p = PlayerData::Current();
  AtlasManager* atlas = AtlasManager::Instance();
  // On the last level gold does not matter: the button is never grey, and restIcon appears once
  // enough star animals are collected. On other levels the hint depends on the player's gold,
  // which changes outside this pen, so Update repeats this check every few seconds.
  if (row->farmCost == 0) {
    Show(upAni, false);
    atlas->SetObjectGray(&btnUp->node(), false);
    Show(restIcon, _data->aniStar >= row->animalStarNum);
  } else {
    const bool affordable = p && row->farmCost <= p->Gold;
    Show(restIcon, false);
    Show(upAni, affordable);
    if (atlas) atlas->SetObjectGray(&btnUp->node(), !affordable);
  }
}

void Farm::freshEggProg() {
  // With EggTime 20 and 5 left, progress is 0.75 and the text reads 75%. An EggTime of zero counts
  // as ready instead of dividing by it. leftTime may fall below zero, hence the cap on the
  // percentage.
  const float progress = EggTime > 0 ? (EggTime - leftTime) / EggTime : 1.0f;
  eggProg->SetValue(progress);
  const float pct = progress >= 1 ? 100.0f : progress * 100.0f;
  eggProgTxt->text = Format::Composite("{0:0}", {pct}) + "%";
  Show(imgGantan, progress >= 1);
}

void Farm::checkEggProg() {
  const FarmConfig* row = levelRow();
  if (!row || !_data) return;
  // Only a tier without stars hatches from the egg (a starred tier's levels bring their animals): an
  // egg shown there would say "ready" to taps that do nothing.
  const bool shown =
      _data->star == 0 && (_data->aniNum + _data->aniStar < row->animalNum || _data->aniStar < row->animalStarNum);
  Show(eggProg, shown);
  Show(btnEgg, shown);
}

void Farm::clickEgg() {
  if (!_data || !_data->isActive || _data->star != 0 || !btnEgg->node().activeSelf()) return;
  DataManager* dm = DataManager::Instance();
  // Below zero means ready, so this tap hatches. Any earlier tap only takes half a second off the
  // wait.
  if (leftTime < 0) {
    leftTime = EggTime;
    const int32_t r = dm->AddEgg(Type);
    refetch();
    if (r == 2) {
      // The counts already include the new animal and indexes start at 0. A third star animal
      // turns index 2, an animal already walking, into a star; a fourth normal animal with no
      // stars gets index 3, which checkAnimal has to create.
      AddAnimal(true, _data->aniStar - 1);
    } else if (r == 1) {
      AddAnimal(false, _data->aniStar + _data->aniNum - 1);
      if (_data->aniNum == 1) NewFarmView::Show(Type);
    }
    setData(_data);
    // This must come after setData, whose freshActive can show the egg again through checkEggProg.
    // The egg stays hidden during the arrival, and the sequence calls checkEggProg at its end.
    if (r != 0) {
      Show(btnEgg, false);
      Show(eggProg, false);
    }
  } else {
    leftTime -= 0.5f;
    freshEggProg();
  }
  dm->showClickAd();
}

// Hatches one normal animal at once, whatever the countdown says, and without the click ad and
// new-animal view that clickEgg can bring.
void Farm::guide1() {
  DataManager* dm = DataManager::Instance();
  if (!_data) return;
  leftTime = EggTime;
  dm->AddEgg(Type);
  refetch();
  AddAnimal(false, _data->aniStar + _data->aniNum - 1);
  setData(_data);
  checkEggProg();
}

void Farm::clickUp() {
  const FarmConfig* row = levelRow();
  if (!row || !_data) return;
  if (_data->star == FarmUtil::kMaxStar && row->farmCost == 0) return;
  if (row->farmCost != 0) FarmLevelUpView::Show(Type);
  else FarmStarUpView::Show(Type);
}

void Farm::showAnimalWalking(AniObj* ani) {
  if (!ani) return;
  ani->node().SetActive(true);
  ani->speedMul = aniSpeedMul;
  ani->MoveToEat();
}

void Farm::freshFarmUp() {
  if (!refetch()) return;
  if (_data->star > 0) {
    // The newest animal has the last index of its kind: with 3 star animals that is 2, and with no
    // stars and 5 normal ones it is 4.
    AniObj* ani = _data->aniStar > 0 ? checkAnimal(true, _data->aniStar - 1) : checkAnimal(false, _data->aniNum - 1);
    // Levels of a starred tier are filled at once: refresh the speed first so the new animal walks at it.
    if (const FarmConfig* row = levelRow()) aniSpeedMul = row->aniSpeedUp;
    showAnimalWalking(ani);
  }
  freshActive();
  // Animals already walking keep their old speed until it is written to each of them here.
  for (AniObj* a : anis) a->speedMul = aniSpeedMul;
}

void Farm::freshFarmStar() {
  if (!refetch()) return;
  // The record now holds one normal animal, index 0. The one left on the farm must be that animal:
  // keeping "roster position 0" instead would keep whichever animal is drawn first, and the next
  // hatch (index 1) could then bring back an animal that is already walking while index 0 stays away.
  for (AniObj* a : anis) {
    a->changeStar(false);
    // The others are hidden, not removed from anis, so later hatches find them again by index
    // instead of making copies.
    a->node().SetActive(a->index == 0);
    a->changeGold(false);
    a->changeRed(false);
  }
  // Every bubble was just taken off its animal, so the counters must drop to zero with them.
  // Otherwise offerBubble would count bubbles that nobody can tap.
  goldCount = redCount = 0;
  goldTime = redTime = Config::Get<float>("FarmGoldTime");
  freshActive();
  for (AniObj* a : anis) a->speedMul = aniSpeedMul;
  if (AniObj* first = animalByIndex(0)) showAnimalWalking(first);
}

// ---- Animals ----

AniObj* Farm::checkAnimal(bool isStar, int index) {
  // Indexes are handed out in order, so the size tells whether an animal exists already. With
  // indexes 0 to 2 present, asking for 2 returns that animal with its star look updated, and
  // asking for 3 makes a new one, hidden until the caller shows it.
  if (index < static_cast<int>(anis.size())) {
    AniObj* a = animalByIndex(index);
    if (a) a->changeStar(isStar);
    return a;
  }
  AniObj* a = aniObj(*AniContent, *this);
  a->index = index;
  a->node().SetActive(false);  // until the farm shows it
  anis.push_back(a);
  needSort = true;
  const float aniTime = Config::Get<float>("FarmAniTime");
  // The speed is the road's width divided by the crossing time: 900 units in 30 seconds is 30 per
  // second. roadWidth is set in Start, so an animal made earlier would get a speed of 0.
  a->init(isStar, aniTime > 0 ? roadWidth / aniTime : 0.0f, *StartPos, *End, Type);
  return a;
}

void Farm::AddAnimal(bool isStar, int index) {
  AniObj* ani = checkAnimal(isStar, index);
  if (!ani) return;  // no animal of that index on the farm
  // From here until the sequence hides the mask, bringing() is true and Update leaves the egg
  // countdown alone.
  Show(mask, true);
  ani->speedMul = aniSpeedMul;
  if (isStar) {
    // checkAnimal has just given the animal its star look. It is taken back so that the star
    // appears only when StarShow reaches it.
    ani->changeStar(false);
    ani->StarFromEgg();
    StartRoutine(StarSequence(ani), "bring");
  } else {
    StartRoutine(HatchSequence(ani), "bring");
  }
}

void Farm::TeleporterToScene() {
  Mask::Instance()->ShowMask();
  Show(eggBonekit, true);
  eggBonekit->Play();
  // The teleporter leaves the pen's tree for its flight in. Both sequences put it back under
  // feiDiePos's parent before the arrival animation plays.
  MoveUnder(eggBonekit->node(), _scene.node());
}

void Farm::TeleporterLeaves() {
  eggBonekit->Play("chuansong2", true);
  eng::Vec3 target = feiDiePos->WorldPosition();
  // Only x changes, so it leaves sideways at its resting height. When the move ends it is hidden
  // and put back at feiDiePos, ready for the next arrival. Callers wait the same 1.3 seconds
  // before they drop the mask, so no new sequence starts while it is still moving.
  target.x = 800;
  eng::Tween::Move(eggBonekit->node(), target, 1.3f).OnComplete([this] {
    eggBonekit->Play();
    Show(eggBonekit, false);
    eggBonekit->node().SetWorldPosition(feiDiePos->WorldPosition());
  });
}

// The steps add up to 3.9 seconds: the teleporter flies in, sets the animal down at 1.3, leaves at
// 2.6, and the pen is free again at 3.9. The screen-wide mask goes at 1.3, while the pen's own
// mask stays to the end.
eng::Routine Farm::HatchSequence(AniObj* ani) {
  TeleporterToScene();
  co_await eng::Seconds(1.3f);
  MoveUnder(eggBonekit->node(), *feiDiePos->parent());
  eggBonekit->Play("chuansong", false);
  ani->BornFromEgg(*aniBornPos, eggBonekit->node());
  eng::PageEvent("hatch", ani->node().name());
  Mask::Instance()->HideMask();
  co_await eng::Seconds(1.3f);
  TeleporterLeaves();
  co_await eng::Seconds(1.3f);
  Show(mask, false);
  checkEggProg();
}

// Takes 3.9 seconds like a hatch (1.3 + 0.4 + 0.9 + 1.3). The star icon drops out at 1.7, then
// flies on to the animal as the teleporter leaves at 2.6. StarShow runs as a routine of its own,
// started when that flight ends.
eng::Routine Farm::StarSequence(AniObj* ani) {
  TeleporterToScene();
  co_await eng::Seconds(1.3f);
  MoveUnder(eggBonekit->node(), *feiDiePos->parent());
  eggBonekit->Play("chuansong", false);
  Mask::Instance()->HideMask();
  co_await eng::Seconds(0.4f);
  Show(starIcon, true);
  eng::Tween::Move(*starIcon, aniBornPos->WorldPosition(), 0.4f);
  co_await eng::Seconds(0.9f);
  TeleporterLeaves();
  eng::Vec3 below = ani->node().WorldPosition();
  below.y -= 25;
  starBonekit->node().SetWorldPosition(below);
  const eng::Vec3 from = aniBornPos->WorldPosition();
  eng::Tween::Value(
      1.0f,
      [this, from, ani](float t) {
        // The target is read again on every step, so the star still lands on the animal if its
        // starObj moves during the flight.
        starIcon->SetWorldPosition(Utils::Parabola(from, ani->starObj->WorldPosition(), 100, t));
      },
      &node())
      .OnComplete([this, ani] {
        if (node().ActiveInHierarchy()) StartRoutine(StarShow(ani), "starShow");
      });
  co_await eng::Seconds(1.3f);
  Show(mask, false);
  checkEggProg();
}

eng::Routine Farm::StarShow(AniObj* ani) {
  Show(starIcon, false);
  Show(starBonekit, true);
  starBonekit->Play();
  ani->changeStar(true);
  co_await eng::Seconds(1.2f);
  ani->MoveToEat();
  // The leaving move has ended by now, so the teleporter is back at its resting place and the icon
  // is parked there for the next star.
  starIcon->SetWorldPosition(eggBonekit->node().WorldPosition());
  Show(starBonekit, false);
}

// ---- Bubbles and goods ----

void Farm::offerBubble(bool red) {
  if (!_data) return;
  if (red && AuditMode::On()) return;
  const int n = _data->aniNum + _data->aniStar;
  // An animal carries one bubble at most, so gold and red together can never exceed the number of
  // animals.
  if (goldCount + redCount >= n) return;
  const int shown = std::min<int>(n, static_cast<int>(anis.size()));
  // Only animals that are on the farm can carry a bubble; give up rather than spin when none is free.
  auto eligible = [&](int p) { return p < shown && anis[p]->node().activeSelf() && !anis[p]->showReward(); };
  bool any = false;
  for (int p = 0; p < shown && !any; ++p) any = eligible(p);
  if (!any) return;
  int p = 0;
  do {
    // n can be larger than the number of animals made so far. eligible turns such a position down
    // before it reads anis, and the draw is repeated.
    p = Utils::RandomRange(0, n - 1);
  } while (!eligible(p));
  AniObj* a = anis[p];
  if (red) {
    ++redCount;
    a->changeRed(true);
  } else {
    ++goldCount;
    a->changeGold(true);
  }
}

void Farm::addGoldValue(bool isStar, eng::Node* pos) {
  if (!_data) return;
  const float value = FarmUtil::GoldBubbleValue(*_data, isStar);
  DataManager::Instance()->addGold(value);
  // Frees a place for the next bubble; Update's gold timer stands still while three are out.
  goldCount -= 1;
  if (FarmHud* page = hud(); page && pos) page->generateFlyNum(FlyType::Gold, value, pos->WorldPosition(), nullptr);
}

void Farm::addRedValue(eng::Node* pos) {
  int32_t open = 0;
  if (const PlayerData* player = PlayerData::Current())
    open = static_cast<int32_t>(
        std::count_if(player->farms.begin(), player->farms.end(), [](const FarmData& f) { return f.isActive; }));
  const float value = static_cast<float>(FarmUtil::RedBubbleValue(open));
  redCount -= 1;
  FarmHud* page = hud();
  // The money is added inside this callback, which is handed to the flying red packet. Without a
  // display or a start point it runs at once, so the reward is paid either way. It captures value
  // and page by copy because it may run after this method has returned.
  auto grant = [value, page] {
    DataManager::Instance()->addMoney(value);
    if (page) page->generateFlyNum(FlyType::Money, value, page->moneyEndPoint().WorldPosition(), nullptr);
  };
  if (page && pos) page->GenerateFlyRed(pos->WorldPosition(), ERewardType::Money, grant);
  else grant();
}

void Farm::addBeltObj(bool isStar) {
  if (!_data) return;
  const float value = FarmUtil::CycleValue(*_data, isStar);
  _scene.addGoods(_scene.RowY(*this) - 80, value, Type, chuanSong);
  // The goods are put on the belt whether or not the pen is in sight; only the flying number is
  // skipped when it is scrolled away.
  if (InView(*_scene.FarmScroll, eggPos->WorldPosition().y))
    if (FarmHud* page = hud()) page->generateFlyNum(FlyType::Egg, value, eggPos->WorldPosition(), &node());
}

// ---- Frame ----

void Farm::Start() {
  roadWidth = AniContent->size.x;
  goldTime = redTime = Config::Get<float>("FarmGoldTime");
  Show(upAni, false);
  if (!_data) return;
  const FarmConfig* row = levelRow();
  if (row) aniSpeedMul = row->aniSpeedUp;
  const int total = _data->aniStar + _data->aniNum;
  // Restored animals set off evenly spread along their walk, from a random point, so they do not
  // all walk and eat in one heap.
  const float first = Utils::RandomRange(0.0f, 1.0f);
  // Star animals take the lowest indexes and normal ones follow, the same numbering clickEgg
  // relies on when it turns an animal into a star.
  for (int i = 0; i < total; ++i) {
    AniObj* ani = checkAnimal(i < _data->aniStar, i);
    if (!ani) continue;
    ani->node().SetActive(true);
    ani->speedMul = aniSpeedMul;
    // With a first point of 0.7 and four animals the starts are 0.7, 0.95, 0.2 and 0.45; fmod
    // wraps those past the end back to the beginning.
    ani->StartOnWalk(std::fmod(first + static_cast<float>(i) / static_cast<float>(total), 1.0f));
  }
}

void Farm::Update(float dt) {
  if (!_data) return;
  // Egg countdown.
  if (!bringing() && btnEgg->node().activeSelf() && _data->isActive && _data->star == 0 && leftTime >= 0) {
    // The last step takes leftTime below zero and the condition above then stops the countdown, so
    // the egg waits there until it is tapped.
    leftTime -= dt;
    freshEggProg();
  }
  // Bubble timers.
  if (goldCount <= 2) {
    goldTime -= dt;
    if (goldTime < 0) {
      offerBubble(false);
      // The timer restarts even when no animal was free, so the next try comes a full interval
      // later and not on every frame.
      goldTime = Config::Get<float>("FarmGoldTime");
    }
  }
  if (redCount == 0) {
    redTime -= dt;
    if (redTime < 0) {
      offerBubble(true);
      redTime = Config::Get<float>("FarmGoldTime");
    }
  }
  // Activation countdown.
  if (!_data->isActive && _data->activeTime != 0) {
    // The rest is worked out from the clock and not from dt, so time spent away from the farm
    // counts too. Once realFarmActive has made the record active, this branch is no longer
    // entered.
    const int64_t remaining = Utils::DateDiffSecond(_data->activeTime, eng::Clock::NowLocalTicks());
    if (remaining > 0) {
      txtActiveTime->text = TimeUtils::GetCountDownTimeNoHour(static_cast<int>(remaining));
    } else {
      realFarmActive();
    }
  }
  // Up-button hint.
  if (btnUp->node().activeSelf()) {
    upBtnTime -= dt;
    if (upBtnTime <= 0) {
      upBtnTime = 5;
      freshUpHint();
    }
  }
  // Drawing order: lower animals in front.
  if (needSort) {
    // Larger zorder values come first and so get the lower sibling index: 30, 10, 20 becomes 30,
    // 20, 10. The stable sort keeps animals of equal zorder in their order, so they do not swap
    // places from one sort to the next.
    std::stable_sort(anis.begin(), anis.end(), [](const AniObj* a, const AniObj* b) { return a->zorder > b->zorder; });
    for (size_t i = 0; i < anis.size(); ++i) anis[i]->changeSiblingIndex(static_cast<int>(i));
    needSort = false;
  }
}
