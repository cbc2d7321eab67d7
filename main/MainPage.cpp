/*
 * Drives the main screen: it wires the buttons, loads the player data at start and then advances
 * the display and the timed offers frame by frame. Update does nothing until Init has run, since
 * the display and the offers read the player record. Changes made elsewhere are not pushed to the
 * texts; freshTexts compares the record with what is shown and rebuilds the differences. The crazy
 * and flying-packet timers are fields that popups set back through enterCrazyMod, resetCrazyTime
 * and resetFlyRed.
 */
#include "main/MainPage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "data/PlayerData.h"
#include "engine/core/Scene.h"
#include "common/Log.h"
#include "farm/FarmScene.h"
#include "farm/GuideManager.h"
#include "foundation/AuditMode.h"
#include "foundation/Config.h"
#include "foundation/Format.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/TimeUtils.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "foundation/tables/LevelUpTbl.h"
#include "main/CrazyView.h"
#include "main/DoubleProfitView.h"
#include "main/ERewardTypeExtensions.h"
#include "main/RewardPayer.h"
#include "main/FlyRedView.h"
#include "main/LevelUpRewardView.h"
#include "main/OfflineIncomeView.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"
#include "ui/UserCenterView.h"

namespace {

// StopRoutine and StartRoutine must use the same name, or a restart would leave the earlier
// countdown running.
constexpr const char* kDoubleProfitRoutine = "UpdateDoubleProfitTxt";

}  // namespace

MainPage::MainPage(MainPageRefs refs) : MainPageRefs(std::move(refs)) {
  // flyPoses is passed twice: once as a test that the list has entries, because UpdateFlyRed reads
  // entry 0 without asking, and once as the list itself.
  RefCheck::All("MainPage", {{"btnLv", btnLv},
                             {"lvIcon", lvIcon},
                             {"txtLv", txtLv},
                             {"txtExp", txtExp},
                             {"progExp", progExp},
                             {"btnDouble", btnDouble},
                             {"txtDoubleTime", txtDoubleTime},
                             {"btnConfig", btnConfig},
                             {"btnDraw", btnDraw},
                             {"DrawObj", DrawObj},
                             {"txtDraw", txtDraw},
                             {"btnSign", btnSign},
                             {"btnTask", btnTask},
                             {"btnDaily", btnDaily},
                             {"btnSeven", btnSeven},
                             {"btnCrazy", btnCrazy},
                             {"btnRoulette", btnRoulette},
                             {"btnFlyRed", btnFlyRed},
                             {"flyPoses", !flyPoses.empty()},
                             {"flyPoses", flyPoses},
                             {"txtGold", txtGold},
                             {"txtAddPer", txtAddPer},
                             {"goldObj", goldObj},
                             {"FlyRewardObj", FlyRewardObj},
                             {"FlyEndPoint", FlyEndPoint},
                             {"FlyGoldEndPoint", FlyGoldEndPoint},
                             {"flyNumObj", flyNumObj},
                             {"flyNumContent", flyNumContent},
                             {"mifeng", mifeng},
                             {"open.sign", open.sign},
                             {"open.task", open.task},
                             {"open.daily", open.daily},
                             {"open.seven", open.seven},
                             {"open.withDraw", open.withDraw},
                             {"open.roulette", open.roulette}});
  // Looked up only after the check above has vouched for btnLv, and then checked on its own,
  // because a button's node may carry no image.
  _lvImage = btnLv->node().GetComponent<eng::Image>();
  RefCheck::All("MainPage", {{"btnLv's image", _lvImage}});
  // Choosing a new target repeats until it differs from the current one: with a single target it
  // would never end, so the packet then stays where it appears.
  if (flyPoses.size() < 3)
    eng::Log::Error("MainPage: flyPoses has " + std::to_string(flyPoses.size()) +
                    " entries, the flying red packet needs 3 to wander and stays at entry 0");
  // localPosition is taken as the bar's centre, so its left end lies half a width to the left:
  // centre 0 and width 518 give -259. It has to be measured here, before freshLevel first resizes
  // the bar.
  const eng::Node& bar = progExp->node();
  _expBarLeft = bar.localPosition.x - bar.size.x / 2;
  _flyNums = std::make_unique<FlyNumPool>(flyNumContent, flyNumObj);
  _flyRewards = std::make_unique<FlyRewardPool>(flyNumContent, FlyRewardObj, FlyEndPoint, FlyGoldEndPoint);
}

void MainPage::Awake() {
  UIManager::AddEventButton(&node(), node().name());
  btnSign->AddListener([this] { clickSign(); });
  btnTask->AddListener([this] { clickTask(); });
  btnDaily->AddListener([this] { clickDaily(); });
  btnSeven->AddListener([this] { ClickSevenGoal(); });
  btnConfig->AddListener([this] { clickConfig(); });
  btnDraw->AddListener([this] { clickDraw(); });
  btnFlyRed->AddListener([this] { clickFlyRed(); });
  btnDouble->AddListener([this] { clickDouble(); });
  btnCrazy->AddListener([this] { clickCrazy(); });
  btnRoulette->AddListener([this] { clickRoulette(); });
  btnLv->AddListener([this] { clickLevel(); });
  DataManager::Instance()->ChangeNewPlayer();
}

// ---- Start ----

void MainPage::Start() {
  SDKManager::Instance()->GameEntrance();
  // Has to come before the countdown started below, which reads the player record that Init loads.
  Init();
  if (AuditMode::On()) {
    LocalizationManager::Instance()->SwitchAudit();
    btnDaily->node().SetActive(false);
    btnSeven->node().SetActive(false);
    DrawObj->SetActive(false);
    goldObj->localPosition.x = 20;
  }
  _offlineDue = true;  // checked on the first frame the tutorial's overlay leaves free
  RestartDoubleProfit();
}

void MainPage::Init() {
  // The page's own width; UpdateMiFeng derives both ends of the bee's path from it.
  miFengWidth = node().size.x;
  mifeng->SetActive(false);
  // The record comes first: the login below needs its GUID, and _inited then lets Update read it
  // every frame.
  DataManager::Instance()->initData();
  _inited = true;
  SDKManager::Instance()->SDKLogin(PlayerData::Current()->GUID);
  resetCrazyTime();
  flyredTime = Config::Get<float>("FlyRedGenerate");
}

void MainPage::CheckOfflineIncome() {
  PlayerData* p = PlayerData::Current();
  // OfflineTime is in seconds and the division drops the remainder. With a minimum of 1 and a
  // maximum of 10, 59 seconds open nothing, 150 seconds offer 2 minutes and 3600 seconds offer 10.
  const int64_t minutes = p->OfflineTime / 60;
  if (minutes >= Config::Get<int32_t>("MinOfflineTime", 1)) {
    const int64_t shown = std::min<int64_t>(minutes, Config::Get<int32_t>("MaxOfflineTime", 10));
    OfflineIncomeView::Show(static_cast<int32_t>(shown));
  }
  // Cleared and saved whether or not the popup opened, so the same absence is not offered twice.
  // The popup got its minutes as an argument and does not need this field.
  p->OfflineTime = 0;
  PlayerData::SaveCurrent();
}

// ---- Buttons ----

void MainPage::clickSign() { open.sign(); }
void MainPage::clickTask() { open.task(); }
void MainPage::clickDaily() { open.daily(); }
void MainPage::clickSeven() { open.seven(); }
void MainPage::clickConfig() { UserCenterView::Show(); }
void MainPage::clickDraw() { open.withDraw(); }
void MainPage::clickFlyRed() { FlyRedView::Show(); }
void MainPage::clickRoulette() { open.roulette(); }
void MainPage::clickDouble() { DoubleProfitView::Show(); }
void MainPage::clickCrazy() { CrazyView::Show(); }

// The seven-day button is wired to this check and not to clickSeven, which opens the screen
// unconditionally.
void MainPage::ClickSevenGoal() {
  PlayerData* p = PlayerData::Current();
  if (p->SevenGoalDatas.NowDay() == -1) {
    PlayerData::SaveCurrent();  // NowDay has just marked the event as ended
    Tips::ShowByKey("seven_end");
    return;
  }
  clickSeven();
}

// Looks one row ahead: if the last row is 50, level 49 can still rise and level 50 cannot. A
// missing table counts as the top, so no level-up is offered without data.
bool MainPage::IsTopLevel(int32_t level) {
  const LevelUpTbl* table = TableManager::GetTable<LevelUpTbl>();
  return !table || !table->GetConfig(level + 1);
}

void MainPage::clickLevel() {
  DataManager* dm = DataManager::Instance();
  const PlayerData* p = PlayerData::Current();
  // Past the last row there is no reward to offer and no experience to aim for.
  if (IsTopLevel(p->PlayerLevel)) {
    Tips::ShowByKey("exp_max");
    return;
  }
  if (p->Exp < dm->needExp) {
    Tips::ShowByKey("exp_notEnough");
    return;
  }
  // The level rises before the popup opens, because LevelUpRewardView looks up the row of the
  // level it finds on entering: going from 4 to 5 pays the reward of row 5.
  dm->AddLv();
  FarmScene::Instance()->FreshCanActive();
  LevelUpRewardView::Show();
}

// ---- Boosts ----

void MainPage::enterCrazyMod(int mul) {
  crazyMul = static_cast<float>(mul);
  // A positive value makes crazyMulSpeed return the multiplier. UpdateCrazy looks at the cool-down
  // first, so this time only runs down once resetCrazyTime has lifted a cool-down that had gone
  // below zero.
  crazyLeftTime = Config::Get<float>("CrazyTime");
}

void MainPage::resetCrazyTime() {
  crazyCDTime = Config::Get<float>("CrazyCDTime");
  // The offer belongs to the cool-down just replaced; left set, it would claim a popup is still
  // due.
  _crazyDue = false;
}

void MainPage::resetFlyRed() { btnFlyRed->node().SetActive(false); }

void MainPage::RestartDoubleProfit() {
  // Stopping first keeps a single countdown writing the text, even when a grant arrives while one
  // is running.
  StopRoutine(kDoubleProfitRoutine);
  StartRoutine(UpdateDoubleProfitTxt(), kDoubleProfitRoutine);
}

eng::Routine MainPage::UpdateDoubleProfitTxt() {
  for (;;) {
    // Read anew on each pass, so added time shows within half a second. Once nothing is left the
    // routine ends for good, which is why a later grant has to call RestartDoubleProfit.
    const int64_t left = PlayerData::Current()->DoubleProfitTimeLeft();
    if (left <= 0) {
      txtDoubleTime->text = "收益翻倍";
      co_return;
    }
    // The remaining time is 64-bit and the formatter is given an int, so it is capped before the
    // cast to keep it from wrapping.
    txtDoubleTime->text =
        TimeUtils::GetCountDownTimeNoHour(static_cast<int>(std::min<int64_t>(left, std::numeric_limits<int>::max())));
    co_await eng::Seconds(0.5f);
  }
}

void MainPage::AddReward(int32_t type, double num) {
  DataManager* dm = DataManager::Instance();
  // An unknown type is logged by the conversion and pays nothing.
  if (RewardPayer::Pay(*dm->PlayerData(), ERewardTypeExtensions::Convert2RewardType(type), num)) dm->SavePlayerData();
}

// ---- Pools ----

FlyNum* MainPage::generateFlyNum(FlyType type, double num, eng::Vec3 pos, eng::Node* pa) {
  return _flyNums->generateFlyNum(type, num, pos, pa);
}
FlyNum* MainPage::checkFlyNum(eng::Node* pa) { return _flyNums->checkFlyNum(pa); }
void MainPage::recoverFlyNum(FlyNum* obj) { _flyNums->recoverFlyNum(obj); }
FlyReward* MainPage::GenerateFlyRed(eng::Vec3 start, ERewardType type, std::function<void()> onFinished) {
  return _flyRewards->GenerateFlyRed(start, type, std::move(onFinished));
}
FlyReward* MainPage::CheckFlyRed() const { return _flyRewards->CheckFlyRed(); }

// ---- Frame ----

void MainPage::Update(float dt) {
  if (!_inited) return;
  // The tutorial starts in the same frame as the page; a player who left before its first tap and
  // comes back later meets the offline income once it is over rather than under its overlay.
  if (_offlineDue && !GuideManager::Showing()) {
    // Cleared before the check, which makes it run once per start of the page.
    _offlineDue = false;
    CheckOfflineIncome();
  }
  freshTexts();
  UpdateCrazy(dt);
  UpdateFlyRed(dt);
  UpdateMiFeng(dt);
}

void MainPage::freshTexts() {
  const PlayerData* p = PlayerData::Current();
  const DataManager* dm = DataManager::Instance();
  // The cached values start at -1, which differs from ordinary amounts, so the first frame fills
  // in the texts. addPer is the share added on top of the base: 0.5 shows as x1.5.
  if (dm->addPer() != _addPer) {
    _addPer = dm->addPer();
    txtAddPer->text = Format::Composite("x{0}", _addPer + 1.0f);
  }
  if (p->Gold != _gold) {
    _gold = p->Gold;
    txtGold->text = Utils::GetString(_gold);
  }
  if (p->Money != _money) {
    _money = p->Money;
    txtDraw->text = Utils::GetString(_money);
  }
  if (p->PlayerLevel != _lv || p->Exp != _exp || dm->needExp != _needExp) freshLevel();
}

void MainPage::freshLevel() {
  const PlayerData* p = PlayerData::Current();
  // Must run before _lv is overwritten below. The table is searched only when the level changes,
  // not on each gain of experience.
  if (p->PlayerLevel != _lv) _topLevel = IsTopLevel(p->PlayerLevel);
  _lv = p->PlayerLevel;
  _exp = p->Exp;
  _needExp = DataManager::Instance()->needExp;
  txtLv->text = Format::Composite("Lv.{0}升级", _lv);
  // Uses the same conditions as clickLevel, so the icon and the coloured panel appear just when a
  // click would raise the level.
  const bool ready = !_topLevel && _exp >= _needExp;
  if (_topLevel) txtExp->text = LocalizationManager::Lookup("exp_max");
  else if (_exp < _needExp)
    txtExp->text = LocalizationManager::LookupFormat("exp_prog", Utils::GetString(_needExp - _exp));
  else txtExp->text = LocalizationManager::Lookup("exp_clickUp");
  // Without a level row needExp is 0: the test above passes and the bar is full.
  const double share = _topLevel || _needExp <= 0 ? 1.0 : std::min(_exp / _needExp, 1.0);
  eng::Node& bar = progExp->node();
  // Shrinking about the centre would move both ends, so the centre is shifted to hold the left
  // one. With the left end at -259, half the experience gives a width of 259 and a centre of
  // -129.5.
  bar.size = {ExpBarWidth * static_cast<float>(share), ExpBarHeight};
  bar.localPosition.x = _expBarLeft + bar.size.x / 2;
  lvIcon->SetActive(ready);
  const AtlasManager* atlas = AtlasManager::Instance();
  if (ready) atlas->SetImageNormal(_lvImage);
  else atlas->SetImageGray(_lvImage);
}

void MainPage::UpdateCrazy(float dt) {
  // A cool-down below zero stays there until resetCrazyTime, and each frame meanwhile only retries
  // the popup. Otherwise the cool-down runs while crazy mode is off and stands still while it is
  // on.
  if (crazyCDTime < 0) {
    TryOpenCrazy();
  } else if (crazyLeftTime < 0) {
    crazyCDTime -= dt;
    if (crazyCDTime < 0) {
      // Set once, in the frame that crosses zero; later frames take the first branch and keep
      // trying until TryOpenCrazy clears it.
      _crazyDue = true;
      TryOpenCrazy();
    }
  } else {
    crazyLeftTime -= dt;
    // The button is hidden while crazy mode runs. crazyLeftTime starts at 0, not below it, so the
    // first frames pass through here and settle the button before the cool-down begins to count.
    btnCrazy->node().SetActive(crazyLeftTime < 0);
  }
}

// The cool-down's popup opens by itself, so it never lands on something the player is doing: it
// never replaces another popup (that one's grant would be lost with it), and it waits while a screen
// is open, while the tutorial's overlay shows and while a press is held (the release of a tap begun
// before it opened must reach what was pressed, not the popup).
void MainPage::TryOpenCrazy() {
  if (!_crazyDue || GuideManager::Showing()) return;
  UIManager* ui = UIManager::Instance();
  if (const UIBase* top = ui->CurrentTopUI()) {
    if (top->name() == CrazyView::kName) _crazyDue = false;  // opened by the button meanwhile
    return;
  }
  if (ui->CurrentUI()) return;
  if (const eng::Scene* scene = node().scene(); scene && scene->pointerHeld()) return;
  // Cleared as the popup opens, so closing it does not bring it straight back although the
  // cool-down is still below zero.
  _crazyDue = false;
  CrazyView::Show();
}

// Entry 0 is left out because it is only where the packet appears. With three entries the bounds
// are 1 and 2, and both must be drawable for the search for a different target in UpdateFlyRed to
// end.
int MainPage::DrawFlyTarget() const { return Utils::RandomRange(1, static_cast<int>(flyPoses.size()) - 1); }

void MainPage::UpdateFlyRed(float dt) {
  if (AuditMode::On()) return;
  eng::Node& packet = btnFlyRed->node();
  if (!packet.activeSelf()) {
    flyredTime -= dt;
    // Due while the tutorial shows: it appears once the tutorial's overlay is gone.
    if (flyredTime >= 0 || GuideManager::Showing()) return;
    packet.localPosition = flyPoses[0]->localPosition;
    packet.SetActive(true);
    // Refilled on appearing but counted down only while the packet is hidden, so a full interval
    // passes after it is taken.
    flyredTime = Config::Get<float>("FlyRedGenerate");
    flyTar = flyPoses.size() >= 3 ? DrawFlyTarget() : 0;
    return;
  }
  if (flyPoses.size() < 3) return;
  const float step = FlyRedSpeed * dt;
  const eng::Vec3 target = flyPoses[static_cast<size_t>(flyTar)]->localPosition;
  const float dx = target.x - packet.localPosition.x;
  const float dy = target.y - packet.localPosition.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // A target closer than one frame's step counts as reached, which avoids overshooting and
  // swinging around it. At 200 units per second a 0.05 s frame steps 10 units. This frame only
  // picks the next target; movement resumes in the following one.
  if (distance < step) {
    int next = flyTar;
    while (next == flyTar) next = DrawFlyTarget();
    flyTar = next;
    return;
  }
  // Scales the offset to the length of the step: with dx 30, dy 40 and a step of 10 the distance
  // is 50, and the packet moves 6 and 8.
  packet.localPosition.x += dx / distance * step;
  packet.localPosition.y += dy / distance * step;
}

void MainPage::UpdateMiFeng(float dt) {
  if (mifeng->activeSelf()) {
    mifeng->localPosition.x -= MiFengSpeed * dt;
    // The bee starts and ends 30 units beyond the page's edges: at a width of 1080 it flies from
    // 570 to -570, which takes 57 seconds at 20 units per second.
    if (mifeng->localPosition.x < -miFengWidth / 2 - 30) mifeng->SetActive(false);
    return;
  }
  // Runs only while the bee is hidden, so the pause is counted from the end of a crossing. It
  // starts at 0, so the first bee sets out almost at once.
  miFengTime -= dt;
  if (miFengTime < 0) {
    mifeng->localPosition.x = miFengWidth / 2 + 30;
    mifeng->SetActive(true);
    miFengTime = MiFengPause;
  }
}
