/*
 * Runs the tutorial as a chain of button presses. Start decides whether it runs at all and only
 * then connects the buttons; a press does its step's work and moves on through NextStep, which
 * saves the new step before ShowStep switches the overlays. Preview texts are filled once, when
 * their step appears, while the overlays that point at scene widgets are realigned each frame by
 * Update. The handlers use _player unchecked, relying on Start having found it before it added the
 * listeners.
 */
#include "farm/GuideManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Scene.h"
#include "engine/io/PageEvent.h"
#include "farm/FarmScene.h"
#include "farm/FarmUtil.h"
#include "farm/UpgradePreview.h"
#include "features/WithDrawView.h"
#include "foundation/AuditMode.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/Utils.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/StoreTbl.h"
#include "services/SDKManager.h"

namespace {

constexpr const char* kOwner = "GuideManager";

// The value is written even when the text stays hidden, so showing it later would not reveal an
// older one.
void SetNext(eng::Text* text, const std::string& value, bool shown) {
  text->text = value;
  text->node().SetActive(shown);
}

}  // namespace

GuideManager::GuideManager(GuideManagerRefs refs) : GuideManagerRefs(std::move(refs)) {
  RefCheck::All(kOwner, {{"Steps", Steps}});
  RefCheck::All(kOwner, {{"btn1", btn1},
                         {"btn2", btn2},
                         {"btn3", btn3},
                         {"btn4", btn4},
                         {"btn5", btn5},
                         {"btn6", btn6},
                         {"btn7", btn7},
                         {"btn8", btn8},
                         {"btn9", btn9},
                         {"pos1", !pos1.empty()},
                         {"pos3", !pos3.empty()},
                         {"focus1", focus1},
                         {"focus3", focus3},
                         {"count4Now", count4Now},
                         {"count4Next", count4Next},
                         {"speed4Now", speed4Now},
                         {"speed4Next", speed4Next},
                         {"gold4Now", gold4Now},
                         {"gold4Next", gold4Next},
                         {"txt4Cost", txt4Cost},
                         {"count5Now", count5Now},
                         {"count5Next", count5Next},
                         {"speed5Now", speed5Now},
                         {"speed5Next", speed5Next},
                         {"gold5Now", gold5Now},
                         {"gold5Next", gold5Next},
                         {"txt5Cost", txt5Cost},
                         {"limit7Now", limit7Now},
                         {"limit7Next", limit7Next},
                         {"speed7Now", speed7Now},
                         {"speed7Next", speed7Next},
                         {"carLimit7Now", carLimit7Now},
                         {"carLimit7Next", carLimit7Next},
                         {"txt7Cost", txt7Cost},
                         {"limit8Now", limit8Now},
                         {"limit8Next", limit8Next},
                         {"speed8Now", speed8Now},
                         {"speed8Next", speed8Next},
                         {"carLimit8Now", carLimit8Now},
                         {"carLimit8Next", carLimit8Next},
                         {"txt8Cost", txt8Cost}});
}

bool GuideManager::Showing() {
  // _guideStep is 0 before the start and -1 after the stop, so both count as not showing; the node
  // test covers a guide hidden by Update, which leaves _guideStep as it was.
  const GuideManager* g = Instance();
  return g && g->_guideStep > 0 && g->node().ActiveInHierarchy();
}

// ---- Start and steps ----

void GuideManager::Start() {
  _player = PlayerData::Current();
  if (!_player) {  // no save store: nobody to guide
    node().SetActive(false);
    return;
  }
  const SDKManager* sdk = SDKManager::Instance();
  // A missing SDK counts as not verified, and the tutorial is then ended in the save as well, not
  // merely skipped.
  const bool verified = sdk && sdk->isCheckID();
  // Only a tutorial still at its first step runs: one left in the middle is over for good.
  if (!_player->InGuide || _player->GuideStep != 1 || !verified) {
    StopGuide();
    return;
  }
  btn1->AddListener([this] { clickGuide1(); });
  btn2->AddListener([this] { clickGuide2(); });
  btn3->AddListener([this] { clickGuide3(); });
  btn4->AddListener([this] { clickGuide4(); });
  btn5->AddListener([this] { clickGuide5(); });
  btn6->AddListener([this] { clickGuide6(); });
  btn7->AddListener([this] { clickGuide7(); });
  btn8->AddListener([this] { clickGuide8(); });
  btn9->AddListener([this] { clickGuide9(); });
  StartGuide(_player->GuideStep);
}

void GuideManager::StartGuide(int32_t guideStep) {
  _guideStep = guideStep;
  PlayerData::SaveCurrent();
  if (SDKManager* sdk = SDKManager::Instance()) sdk->Guide(_guideStep);
  ShowStep();
}

void GuideManager::NextStep() {
  // The step is saved before it is shown. After the first press GuideStep goes from 1 to 2, so a
  // player who quits there fails the test for step 1 in Start at the next launch.
  _guideStep += 1;
  _player->GuideStep = _guideStep;
  PlayerData::SaveCurrent();
  ShowStep();
}

void GuideManager::StopGuide() {
  _guideStep = -1;
  // Called before Start, there is no player yet; the guide is then hidden and nothing is saved.
  if (_player) {
    _player->InGuide = false;
    PlayerData::SaveCurrent();
  }
  node().SetActive(false);
}

void GuideManager::ShowStep() {
  // This bound also keeps the fixed indexes in PrepareStep and Update valid: step 3 uses Steps[2],
  // and is reached only with at least three overlays. With nine overlays, step 10 ends the
  // tutorial.
  if (_guideStep == -1 || _guideStep > static_cast<int32_t>(Steps.size())) {
    StopGuide();
    return;
  }
  for (size_t i = 0; i < Steps.size(); ++i) Steps[i]->SetActive(static_cast<int32_t>(i) + 1 == _guideStep);
  // Must follow the loop above: Follow may hide the overlay again while its widget is missing, and
  // the loop would switch it back on.
  PrepareStep();
  eng::PageEvent("tutorial", std::to_string(_guideStep));
}

void GuideManager::PrepareStep() {
  switch (_guideStep) {
    case 1:
      Follow(Steps[0], focus1, pos1, _target1);
      break;
    case 3:
      Follow(Steps[2], focus3, pos3, _target3);
      break;
    case 4:
      FillFarm(count4Now, count4Next, speed4Now, speed4Next, gold4Now, gold4Next, txt4Cost);
      break;
    case 5:
      FillFarm(count5Now, count5Next, speed5Now, speed5Next, gold5Now, gold5Next, txt5Cost);
      break;
    case 7:
      FillStore(limit7Now, limit7Next, speed7Now, speed7Next, carLimit7Now, carLimit7Next, txt7Cost);
      break;
    case 8:
      FillStore(limit8Now, limit8Next, speed8Now, speed8Next, carLimit8Now, carLimit8Next, txt8Cost);
      break;
    default:
      break;
  }
}

void GuideManager::Follow(eng::Node* step, eng::Node* focus, const std::string& path, eng::Node*& target) {
  // target refers to _target1 or _target3, so the path is searched on each call only until it is
  // found; after that the stored node is used.
  if (!target) {
    const eng::Scene* scene = node().scene();
    target = scene ? scene->FindByPath(path) : nullptr;
  }
  // The row is built a frame or two after the guide starts; until then there is nothing to point at.
  step->SetActive(target != nullptr);
  // The position is copied on every call, so the focus keeps up with a widget that moves, for
  // instance in a scrolled list.
  if (target) focus->SetWorldPosition(target->WorldPosition());
}

void GuideManager::FillFarm(eng::Text* countNow, eng::Text* countNext, eng::Text* speedNow, eng::Text* speedNext,
                            eng::Text* goldNow, eng::Text* goldNext, eng::Text* cost) {
  // Reads the level held at the moment the step appears, so step 5 previews from the level the
  // farm has after the press of step 4. Without farm data or a level row the texts keep what they
  // had.
  const FarmData* data = _player->GetFarmData(FirstFarm);
  const FarmConfig* cfg = data ? FarmUtil::GetFarmByTypeAndLv(FirstFarm, data->lv) : nullptr;
  if (!cfg) return;
  const FarmConfig* next = FarmUtil::GetFarmByTypeAndLv(FirstFarm, cfg->farmLevel + 1);
  // At the top of a tier there is no next level: the values now, and nothing added.
  const FarmLevelPreview p = UpgradePreview::FarmLevel(*data, *cfg, next ? *next : *cfg);
  countNow->text = p.countNow;
  // This text has a second condition: the preview itself can ask for it to be hidden even when a
  // next level exists.
  SetNext(countNext, p.countNext, next && p.countNextShown);
  speedNow->text = p.speedNow;
  SetNext(speedNext, p.speedNext, next != nullptr);
  goldNow->text = p.goldNow;
  SetNext(goldNext, p.goldNext, next != nullptr);
  cost->text = p.cost;
}

void GuideManager::FillStore(eng::Text* limitNow, eng::Text* limitNext, eng::Text* speedNow, eng::Text* speedNext,
                             eng::Text* carLimitNow, eng::Text* carLimitNext, eng::Text* cost) {
  const StoreTbl* tbl = TableManager::GetTable<StoreTbl>();
  const StoreConfig* cfg = tbl ? tbl->GetConfig(_player->storeData.lv) : nullptr;
  if (!cfg) return;
  const StoreConfig* next = tbl->GetConfig(_player->storeData.lv + 1);
  // At the last store level the current row stands in for the next one, which gives the preview a
  // valid row; the texts for the next level are then hidden.
  const StorePreview p = UpgradePreview::Store(*cfg, next ? *next : *cfg);
  limitNow->text = p.limitNow;
  SetNext(limitNext, p.limitNext, next != nullptr);
  speedNow->text = p.speedNow;
  SetNext(speedNext, p.speedNext, next != nullptr);
  carLimitNow->text = p.carLimitNow;
  SetNext(carLimitNext, p.carLimitNext, next != nullptr);
  cost->text = p.cost;
}

// With a price of 100, gold of 30 gives 30 and gold of 250 gives 100; negative gold gives 0. The
// price must not be negative, since clamp needs its lower bound at or below its upper one.
double GuideManager::Spend(double price) const { return std::clamp(_player->Gold, 0.0, price); }

// ---- Buttons ----

void GuideManager::clickGuide1() {
  // Without a farm scene the step's work is skipped, but the tutorial still moves on.
  if (FarmScene* farms = FarmScene::Instance()) farms->Guide1();
  NextStep();
}

void GuideManager::clickGuide2() { NextStep(); }
void GuideManager::clickGuide3() { NextStep(); }

void GuideManager::clickGuide4() {
  const FarmData* data = _player->GetFarmData(FirstFarm);
  const FarmConfig* cfg = data ? FarmUtil::GetFarmByTypeAndLv(FirstFarm, data->lv) : nullptr;
  // A farm at the top of its tier has no level to give; the tutorial goes on without one.
  if (cfg && FarmUtil::GetFarmByTypeAndLv(FirstFarm, cfg->farmLevel + 1)) {
    // The level-up comes before the scene refresh and before NextStep, because NextStep fills the
    // preview of step 5 at once from the player's data.
    DataManager::Instance()->FarmUp(FirstFarm, Spend(cfg->farmCost));
    if (FarmScene* farms = FarmScene::Instance()) farms->freshFarmUp(FirstFarm);
  }
  NextStep();
}

void GuideManager::clickGuide5() { NextStep(); }
void GuideManager::clickGuide6() { NextStep(); }

void GuideManager::clickGuide7() {
  const StoreTbl* tbl = TableManager::GetTable<StoreTbl>();
  const int32_t lv = _player->storeData.lv;
  const StoreConfig* cfg = tbl ? tbl->GetConfig(lv) : nullptr;
  // A non-null cfg proves that tbl is set, so the second lookup needs no check of its own. Without
  // a next level nothing is bought or charged.
  if (cfg && tbl->GetConfig(lv + 1)) DataManager::Instance()->storeLvUp(Spend(cfg->cost));
  NextStep();
}

void GuideManager::clickGuide8() { NextStep(); }

void GuideManager::clickGuide9() {
  WithDrawView::Show();
  // Ends the tutorial directly instead of through NextStep, so the saved GuideStep stays at 9 and
  // InGuide alone marks the end.
  StopGuide();
}

// ---- Frame ----

void GuideManager::Update(float) {
  // _player stays null until Start has run and found a save.
  if (!_player) return;
  // Hidden in audit mode and once the tutorial is over; a hidden guide no longer updates, so it stays
  // hidden for the run.
  if (!_player->InGuide || AuditMode::On()) {
    // Unlike StopGuide, this saves nothing and leaves InGuide alone, so audit mode does not itself
    // mark the tutorial as finished.
    node().SetActive(false);
    return;
  }
  // Only these two steps point at scene widgets; the repeated call also brings up an overlay whose
  // widget did not exist when the step began.
  if (_guideStep == 1) Follow(Steps[0], focus1, pos1, _target1);
  else if (_guideStep == 3) Follow(Steps[2], focus3, pos3, _target3);
}
