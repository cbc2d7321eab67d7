/*
 * Offers a speed boost through two buttons and passes the chosen multiplier to MainPage. The plain
 * choice calls enterCrazyMod at once, while the video choice calls it only inside the PlayVideoAd
 * callback. Each click path ends in hideMe, and the cool-down restart sits in OnDisable, so no
 * handler has to ask for it.
 */
#include "main/CrazyView.h"

#include "foundation/Config.h"
#include "foundation/WhileAlive.h"
#include "main/MainPage.h"
#include "foundation/RefCheck.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

CrazyView::CrazyView(const CrazyViewRefs& refs) : CrazyViewRefs(refs) {
  RefCheck::All("CrazyView", {{"btnClose", btnClose}, {"btnNormal", btnNormal}, {"btnAd", btnAd}});
}

void CrazyView::Awake() {
  VideoAdView::Awake();
  btnClose->AddListener([this] { clickClose(); });
  btnNormal->AddListener([this] { clickNormal(); });
  btnAd->AddListener([this] { adHandler(); });
}

// OnEnter passes both feed ad callbacks through here, so whatever true switches off, false
// switches on again.
void CrazyView::HoldButtons(bool hold) {
  btnClose->node().SetActive(!hold);
  AtlasManager::Instance()->SetButtonEnable(btnNormal, !hold);
}

void CrazyView::OnEnter(const UIArgs& obj) {
  VideoAdView::OnEnter(obj);
  _feedAd.Play([this] { HoldButtons(true); }, [this] { HoldButtons(false); });
}

void CrazyView::OnDisable() {
  VideoAdView::OnDisable();
  // A scene being torn down keeps its nodes active while it goes: nothing to restart then.
  if (node().ActiveInHierarchy()) return;
  MainPage::Instance()->resetCrazyTime();
}

void CrazyView::clickClose() {
  showAd();
  hideMe();
}

void CrazyView::clickNormal() {
  showAd();
  MainPage::Instance()->enterCrazyMod(Config::Get<int32_t>("CrazyNorMul"));
  hideMe();
}

// The video can end after this popup is gone, so WhileAlive guards the callback, which uses the
// captured this.
void CrazyView::adHandler() {
  SDKManager* sdk = SDKManager::Instance();
  sdk->PlayVideoAd(AdType::Normal, WhileAlive(*this, [this] {
                     MainPage::Instance()->enterCrazyMod(Config::Get<int32_t>("CrazyAdMul"));
                     hideMe();
                   }));
}

void CrazyView::hideMe() {
  // Only this popup: a completion arriving after it was replaced must not close another one.
  UIManager* ui = UIManager::Instance();
  if (ui->CurrentTopUI() == this) ui->CloseTopUI();
}

void CrazyView::Show() { UIManager::Instance()->ShowTopUi(kName); }
