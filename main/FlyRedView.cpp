/*
 * Offers the gold of a flying red packet and pays it plain or multiplied. OnEnter picks the level
 * row once and both buttons pay from it, so the amounts shown and the payout share one source.
 * Each payout ends in hideMe, which also clears the packet from the main page; with a null row
 * both payers return without paying.
 */
#include "main/FlyRedView.h"

#include <string>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "common/Log.h"
#include "foundation/Config.h"
#include "foundation/TableManager.h"
#include "foundation/Utils.h"
#include "foundation/WhileAlive.h"
#include "main/MainPage.h"
#include "foundation/RefCheck.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

FlyRedView::FlyRedView(const FlyRedViewRefs& refs) : FlyRedViewRefs(refs) {
  RefCheck::All("FlyRedView", {{"btnNormal", btnNormal}, {"btnAd", btnAd}, {"numNor", numNor}, {"numAd", numAd}});
}

void FlyRedView::Awake() {
  VideoAdView::Awake();
  btnNormal->AddListener([this] { GetReward(); });
  btnAd->AddListener([this] { WatchVideo(); });
}

void FlyRedView::EnableNormal(bool enable) { AtlasManager::Instance()->SetButtonEnable(btnNormal, enable); }

void FlyRedView::OnEnter(const UIArgs& obj) {
  VideoAdView::OnEnter(obj);
  const PlayerData* player = PlayerData::Current();
  const int32_t level = player ? player->PlayerLevel : 0;
  _cfg = player ? TableManager::GetConfig<LevelUpTbl>(level) : nullptr;
  if (!_cfg) {
    eng::Log::Error("flying red packet at level " + std::to_string(level) + " without a LevelUp row: nothing paid");
    return;
  }
  numNor->text = Utils::GetString(_cfg->EggReward);
  numAd->text = Utils::GetString(_cfg->EggReward * Config::Get<float>("FlyRedMul"));
  _feedAd.Play([this] { EnableNormal(false); }, [this] { EnableNormal(true); });
}

void FlyRedView::OnAfterShow() {
  if (!_cfg) hideMe();
}

void FlyRedView::OnClose() {
  VideoAdView::OnClose();
  // The popup can close while the plain button is still greyed for the feed ad, so its usual state
  // is put back for the next opening.
  btnNormal->node().SetActive(true);
  EnableNormal(true);
}

void FlyRedView::GetReward() {
  if (!_cfg) return;
  DataManager::Instance()->addGold(_cfg->EggReward);
  hideMe();
  showAd();
}

void FlyRedView::WatchVideo() {
  SDKManager* sdk = SDKManager::Instance();
  if (!_cfg) return;
  // The callback keeps the row on offer when the video started, even if _cfg changes before it
  // ends. With EggReward 200 and FlyRedMul 3 it grants 600.
  const LevelUpConfig* cfg = _cfg;
  sdk->PlayVideoAd(
      AdType::Normal, WhileAlive(*this, [this, cfg] {
        // The grant reads the multiplier as a whole number, like the table keeps it.
        DataManager::Instance()->addGold(static_cast<double>(cfg->EggReward) * Config::Get<int32_t>("FlyRedMul"));
        hideMe();
      }));
}

void FlyRedView::hideMe() {
  MainPage::Instance()->resetFlyRed();
  UIManager* ui = UIManager::Instance();
  // A late video callback may find another screen current, and that one must stay open.
  if (ui->CurrentUI() == this) ui->CloseUI();
}

void FlyRedView::Show() { UIManager::Instance()->ShowUI(kName); }
