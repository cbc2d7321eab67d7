#include "main/MainPage.h"

#include <algorithm>
#include <cstdint>

#include "data/PlayerData.h"
#include "foundation/Config.h"
#include "foundation/Format.h"
#include "foundation/TimeUtils.h"
#include "foundation/Utils.h"
#include "main/ERewardTypeExtensions.h"
#include "ui/UIManager.h"

MainPage::MainPage(MainPageParts parts) : MainPageParts(std::move(parts)) {
  _flyNums = std::make_unique<FlyNumPool>(flyNumContent, flyNumObj);
  _flyRewards = std::make_unique<FlyRewardPool>(flyNumContent, FlyRewardObj, FlyEndPoint);
}

void MainPage::enterCrazyMod(int mul) {
  crazyMul = static_cast<float>(mul);
  crazyLeftTime = Config::Get<float>("CrazyTime");
}

void MainPage::resetCrazyTime() { crazyCDTime = Config::Get<float>("CrazyCDTime"); }

FlyNum* MainPage::generateFlyNum(FlyType type, double num, eng::Vec3 pos, eng::Node* pa) {
  return _flyNums->generateFlyNum(type, num, pos, pa);
}
FlyNum* MainPage::checkFlyNum(eng::Node* pa) { return _flyNums->checkFlyNum(pa); }
void MainPage::recoverFlyNum(FlyNum* obj) { _flyNums->recoverFlyNum(obj); }
FlyReward* MainPage::GenerateFlyRed(eng::Vec3 start, ERewardType type, std::function<void()> onFinished) {
  return _flyRewards->GenerateFlyRed(start, type, std::move(onFinished));
}
FlyReward* MainPage::CheckFlyRed() const { return _flyRewards->CheckFlyRed(); }

void MainPage::Start() {
  if (DataManager* dm = DataManager::Instance()) dm->initData();
  resetCrazyTime();
  CheckOfflineIncome();
  RestartDoubleProfit();
  freshTexts();
}

void MainPage::resetFlyRed() {
  if (btnFlyRed) btnFlyRed->node().SetActive(false);
}

void MainPage::RestartDoubleProfit() {
  if (!txtDoubleTime) return;
  StopRoutine("UpdateDoubleProfitTxt");
  StartRoutine(UpdateDoubleProfitTxt(), "UpdateDoubleProfitTxt");
}

eng::Routine MainPage::UpdateDoubleProfitTxt() {
  for (;;) {
    const PlayerData* p = PlayerData::Current();
    const int64_t left = p ? p->DoubleProfitTimeLeft() : 0;
    if (left <= 0) {
      txtDoubleTime->text = "收益翻倍";
      co_return;
    }
    txtDoubleTime->text = TimeUtils::GetCountDownTimeNoHour(static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
    co_await eng::Seconds(0.5f);
  }
}

void MainPage::AddReward(int32_t type, double num) {
  DataManager* dm = DataManager::Instance();
  switch (ERewardTypeExtensions::Convert2RewardType(type)) {
    case ERewardType::Gold:
      if (dm) dm->addGold(num);
      break;
    case ERewardType::Money:
      if (dm) dm->addMoney(num);
      break;
    default:
      break;  // the conversion has logged
  }
}

void MainPage::CheckOfflineIncome() {
  PlayerData* p = PlayerData::Current();
  if (!p) return;
  const int64_t minutes = p->OfflineTime / 60;
  if (minutes >= Config::Get<int32_t>("MinOfflineTime", 1)) {
    const int64_t shown = std::min<int64_t>(minutes, Config::Get<int32_t>("MaxOfflineTime", 10));
    if (UIManager* ui = UIManager::Instance()) ui->ShowTopUi("ui_offlineincome", {static_cast<int32_t>(shown)});
  }
  p->OfflineTime = 0;
  PlayerData::SaveCurrent();
}

void MainPage::freshTexts() {
  const DataManager* dm = DataManager::Instance();
  const PlayerData* p = dm ? dm->PlayerData() : nullptr;
  if (!p) return;
  if (txtGold && p->Gold != _gold) {
    _gold = p->Gold;
    txtGold->text = Utils::GetString(_gold);
  }
  if (txtDraw && p->Money != _money) {
    _money = p->Money;
    txtDraw->text = Utils::Rmb(static_cast<float>(_money / 10000.0));
  }
  if (p->PlayerLevel != _lv || p->Exp != _exp || dm->needExp != _needExp) {
    _lv = p->PlayerLevel;
    _exp = p->Exp;
    _needExp = dm->needExp;
    if (txtLv) txtLv->text = Format::Composite("Lv.{0}", {_lv});
    if (txtExp) txtExp->text = Format::Composite("{0}/{1}", {Utils::GetString(_exp), Utils::GetString(_needExp)});
    if (progExp) progExp->SetFillAmount(_needExp > 0 ? static_cast<float>(std::min(_exp / _needExp, 1.0)) : 0.0f);
  }
  if (txtAddPer && dm->addPer() != _addPer) {
    _addPer = dm->addPer();
    txtAddPer->text = Format::Composite("+{0:0}%", {_addPer * 100});
  }
}

void MainPage::Update(float dt) {
  freshTexts();
  if (crazyCDTime < 0) return;
  if (crazyLeftTime < 0) {
    crazyCDTime -= dt;
    if (crazyCDTime < 0)
      if (UIManager* ui = UIManager::Instance()) ui->ShowTopUi("ui_crazy");
  } else {
    crazyLeftTime -= dt;
  }
}
