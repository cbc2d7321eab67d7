/*
 * Pays the reward for a level just gained at most once per opening, by one of three routes: the
 * plain button, the finished video, or being hidden. _owed ties them together: OnEnter sets it
 * once a row is found, and the route that pays clears it first, so the others then do nothing.
 */
#include "main/LevelUpRewardView.h"

#include <string>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "common/Log.h"
#include "foundation/Config.h"
#include "foundation/TableManager.h"
#include "foundation/Utils.h"
#include "foundation/RefCheck.h"
#include "foundation/WhileAlive.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

LevelUpRewardView::LevelUpRewardView(const LevelUpRewardViewRefs& refs) : LevelUpRewardViewRefs(refs) {
  RefCheck::All("LevelUpRewardView", {{"btnNormal", btnNormal}, {"btnAd", btnAd}, {"num", num}, {"mulNum", mulNum}});
}

void LevelUpRewardView::Awake() {
  VideoAdView::Awake();
  btnNormal->AddListener([this] { GetReward(); });
  btnAd->AddListener([this] { WatchVideo(); });
}

void LevelUpRewardView::EnableNormal(bool enable) { AtlasManager::Instance()->SetButtonEnable(btnNormal, enable); }

void LevelUpRewardView::OnEnter(const UIArgs& obj) {
  VideoAdView::OnEnter(obj);
  const PlayerData* player = PlayerData::Current();
  const int32_t level = player ? player->PlayerLevel : 0;
  _cfg = player ? TableManager::GetConfig<LevelUpTbl>(level) : nullptr;
  // Cleared before the row is tested, so a reused popup carries no debt over from an earlier
  // opening. _owed being true therefore implies that _cfg is set, which the payers rely on.
  _owed = false;
  if (!_cfg) {
    eng::Log::Error("level-up reward at level " + std::to_string(level) + " without a LevelUp row: nothing paid");
    hideMe();  // the last step of showing a top popup, so closing here leaves the manager in order
    return;
  }
  num->text = Utils::GetString(_cfg->RewardNum);
  mulNum->text = Utils::GetString(_cfg->RewardNum * Config::Get<float>("LevelRewardMul"));
  _owed = true;
  _feedAd.Play([this] { EnableNormal(false); }, [this] { EnableNormal(true); });
}

void LevelUpRewardView::OnClose() {
  VideoAdView::OnClose();
  btnNormal->node().SetActive(true);
  EnableNormal(true);
}

void LevelUpRewardView::GetReward() {
  if (!_owed) return;
  // Cleared before hideMe, because closing hides the popup and OnDisable would otherwise pay the
  // plain reward a second time.
  _owed = false;
  DataManager::Instance()->addGold(_cfg->RewardNum);
  hideMe();
  showAd();
}

void LevelUpRewardView::WatchVideo() {
  SDKManager* sdk = SDKManager::Instance();
  if (!_owed) return;
  sdk->PlayVideoAd(AdType::Normal, WhileAlive(*this, [this] {
                     // Tested again because the popup may have been hidden during the video, in
                     // which case OnDisable has already paid the plain amount. With RewardNum 100
                     // and LevelRewardMul 5 the video pays 500 in place of the 100, not on top of
                     // it.
                     if (!_owed) return;
                     const float mul = Config::Get<float>("LevelRewardMul");
                     _owed = false;
                     DataManager::Instance()->addGold(static_cast<double>(_cfg->RewardNum) * mul);
                     hideMe();
                   }));
}

void LevelUpRewardView::hideMe() {
  UIManager* ui = UIManager::Instance();
  if (ui->CurrentTopUI() == this) ui->CloseTopUI();
}

void LevelUpRewardView::OnDisable() {
  VideoAdView::OnDisable();
  // Hidden without a choice: pay the plain reward now. A scene being torn down keeps its nodes
  // active while it goes, and pays nothing.
  if (!_owed || node().ActiveInHierarchy()) return;
  _owed = false;
  eng::Log::Info("level-up reward paid as its popup was hidden: " + Utils::GetString(_cfg->RewardNum));
  DataManager::Instance()->addGold(_cfg->RewardNum);
}

void LevelUpRewardView::Show() { UIManager::Instance()->ShowTopUi(kName); }
