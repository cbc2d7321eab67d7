/*
 * Offers the gold earned during an absence and pays it once, singly or doubled after a video.
 * OnEnter turns the minutes it is handed into an amount through Bind, and _owed guards that amount
 * until either OnClickCloseBtn or OnDisable pays it. The video route pays nothing itself: it sets
 * _double and goes through the close handler.
 */
#include "main/OfflineIncomeView.h"

#include <string>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "common/Log.h"
#include "farm/FarmUtil.h"
#include "foundation/Config.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "foundation/WhileAlive.h"
#include "main/MainPage.h"
#include "foundation/RefCheck.h"
#include "services/SDKManager.h"
#include "ui/UIManager.h"

namespace {
constexpr int32_t kGold = 2;  // reward type code of gold
}

OfflineIncomeView::OfflineIncomeView(const OfflineIncomeViewRefs& refs) : OfflineIncomeViewRefs(refs) {
  RefCheck::All("OfflineIncomeView", {{"DoubleGetBtn", DoubleGetBtn},
                                      {"CloseBtn", CloseBtn},
                                      {"OfflineTime", OfflineTime},
                                      {"GoldNum", GoldNum},
                                      {"LeaveCount", LeaveCount}});
}

void OfflineIncomeView::Awake() {
  UIBase::Awake();
  DoubleGetBtn->AddListener([this] { OnClickDoubleGetBtn(); });
  CloseBtn->AddListener([this] { OnClickCloseBtn(); });
}

void OfflineIncomeView::OnEnter(const UIArgs& obj) {
  const std::optional<double> minutes = obj.empty() ? std::nullopt : UIArgNumber(obj.front());
  if (!minutes) eng::Log::Error("offline income opened without its minutes");
  // Missing minutes count as 0, which makes the amount 0 and leaves nothing owed.
  _time = minutes ? static_cast<int32_t>(*minutes) : 0;
  _double = false;
  Bind();
  // Has to follow Bind, which works out _gold. With no income the popup still opens, but closing
  // it grants nothing and sends no reward flying.
  _owed = _gold > 0;
  _feedAd.Play([this] { CloseBtn->node().SetActive(false); }, [this] { CloseBtn->node().SetActive(true); });
}

void OfflineIncomeView::Bind() {
  const PlayerData* player = PlayerData::Current();
  // Income per minute times minutes: 30 gold a minute over 8 minutes gives 240, and 480 when
  // doubled.
  _gold = player ? static_cast<double>(FarmUtil::GetMinIncome(player->farms)) * _time : 0.0;
  OfflineTime->text = LocalizationManager::LookupFormat("offline_time", _time);
  GoldNum->text = "+" + Utils::GetString(_gold);
  // The limit less the doublings already used; at zero or below, the double button only shows a
  // tip.
  _leaveCount = Config::Get<int32_t>("OfflineIncomeDoubleCount", 10) - (player ? player->OfflineIncomDoubleCount : 0);
  LeaveCount->text = LocalizationManager::LookupFormat("leave_count", _leaveCount);
}

void OfflineIncomeView::OnClickDoubleGetBtn() {
  if (_leaveCount <= 0) {
    Tips::ShowByKey("count_not_enough");
    return;
  }
  SDKManager* sdk = SDKManager::Instance();
  sdk->PlayVideoAd(AdType::DoubleCharge, WhileAlive(*this, [this] {
                     // Gone meanwhile by another route, it has paid already.
                     const UIManager* ui = UIManager::Instance();
                     if (ui->CurrentTopUI() != this) return;
                     // Must be set before OnClickCloseBtn, which picks the amount by it. The use
                     // is counted here, after the video, so a video that never reports back costs
                     // none.
                     _double = true;
                     if (PlayerData* player = PlayerData::Current()) player->OfflineIncomDoubleCount += 1;
                     PlayerData::SaveCurrent();  // also when there is no gold to grant
                     OnClickCloseBtn();
                   }));
}

void OfflineIncomeView::OnClickCloseBtn() {
  if (_owed) {
    // Cleared before the popup closes, since closing hides it and OnDisable would add the single
    // amount on top.
    _owed = false;
    MainPage* page = MainPage::Instance();
    page->AddReward(kGold, _double ? _gold * 2 : _gold);
    page->GenerateFlyRed(GoldNum->node().WorldPosition(), ERewardType::Gold);
  }
  UIManager* ui = UIManager::Instance();
  // Leaves alone any other popup that has taken the top place.
  if (ui->CurrentTopUI() == this) ui->CloseTopUI();
}

void OfflineIncomeView::OnDisable() {
  UIBase::OnDisable();
  // Hidden without its close button: pay the single amount now. A scene being torn down keeps its
  // nodes active while it goes, and pays nothing (the main page and the pools may be gone already).
  if (!_owed || node().ActiveInHierarchy()) return;
  _owed = false;
  eng::Log::Info("offline income paid as its popup was hidden: " + Utils::GetString(_gold));
  // The single amount is right here: _double is set only just before the close handler, which
  // clears _owed itself. The gold is added directly, without the flying reward that starts from
  // this popup's text.
  DataManager::Instance()->addGold(_gold);
}

void OfflineIncomeView::Show(int32_t minutes) { UIManager::Instance()->ShowTopUi(kName, {minutes}); }
