/*
 * Shows how many doublings are left and grants one after a video. Bind works out the remainder
 * from the config and the player record and keeps it in _leaveCount, which the button handler
 * tests before it asks for an ad.
 */
#include "main/DoubleProfitView.h"

#include "data/PlayerData.h"
#include "foundation/Config.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Tips.h"
#include "foundation/WhileAlive.h"
#include "main/MainPage.h"
#include "foundation/RefCheck.h"
#include "services/SDKManager.h"
#include "ui/UIManager.h"

DoubleProfitView::DoubleProfitView(const DoubleProfitViewRefs& refs) : DoubleProfitViewRefs(refs) {
  RefCheck::All("DoubleProfitView",
                {{"DoubleBtn", DoubleBtn}, {"CloseBtn", CloseBtn}, {"AddTime", AddTime}, {"LeaveCount", LeaveCount}});
}

void DoubleProfitView::Awake() {
  AdView::Awake();
  DoubleBtn->AddListener([this] { OnClickDoubleBtn(); });
  CloseBtn->AddListener([this] { Close(); });
}

void DoubleProfitView::OnEnter(const UIArgs& /*obj*/) {
  Bind();
  _feedAd.Play([this] { CloseBtn->node().SetActive(false); }, [this] { CloseBtn->node().SetActive(true); });
}

void DoubleProfitView::Bind() {
  const PlayerData* player = PlayerData::Current();
  // With the fallback limit of 10 and 3 uses recorded, 7 are left; without a current player the
  // whole limit counts as left. A limit set below the recorded uses gives a negative number, which
  // the handler's <= 0 test also refuses.
  _leaveCount = Config::Get<int32_t>("DoubleProfitCount", 10) - (player ? player->DoubleProfitCount : 0);
  LeaveCount->text = LocalizationManager::LookupFormat("leave_count", _leaveCount);
  const int32_t seconds = Config::Get<int32_t>("DoubleProfitTime", 600);
  AddTime->text = LocalizationManager::LookupFormat("double_profit_time", seconds);
}

void DoubleProfitView::OnClickDoubleBtn() {
  if (_leaveCount <= 0) {
    Tips::ShowByKey("count_not_enough");
    return;
  }
  SDKManager* sdk = SDKManager::Instance();
  sdk->PlayVideoAd(AdType::DoubleCharge, WhileAlive(*this, [this] {
                     if (PlayerData* player = PlayerData::Current()) {
                       player->AddDoubleProfit();
                       PlayerData::SaveCurrent();
                     }
                     // Bind rereads the player record, so it has to come after AddDoubleProfit to
                     // show the updated state.
                     Bind();
                     MainPage::Instance()->RestartDoubleProfit();
                     CloseBtn->node().SetActive(true);
                     Close();
                   }));
}

void DoubleProfitView::Close() {
  UIManager* ui = UIManager::Instance();
  // A late video callback may find another popup on top, and that one stays open.
  if (ui->CurrentTopUI() == this) ui->CloseTopUI();
}

void DoubleProfitView::Show() { UIManager::Instance()->ShowTopUi(kName); }
