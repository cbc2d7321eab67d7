#include "farm/NewFarmView.h"

#include "farm/FarmTypeArg.h"
#include "foundation/Config.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/Utils.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kOwner = "NewFarmView";

void SetEnable(eng::Button* button, bool enable) {
  if (const AtlasManager* atlas = AtlasManager::Instance()) atlas->SetButtonEnable(button, enable);
  else button->interactable = enable;
}

}  // namespace

NewFarmView::NewFarmView(const NewFarmViewRefs& refs) : NewFarmViewRefs(refs) {
  RequireRef(btnClose, kOwner, "btnClose");
  RequireRef(btnSure, kOwner, "btnSure");
  RequireRef(aniL, kOwner, "aniL");
}

void NewFarmView::Awake() {
  UIBase::Awake();
  std::weak_ptr<bool> alive = _alive;
  auto close = [this, alive] {
    if (!alive.expired()) OnClickClose();
  };
  btnClose->AddListener(close);
  btnSure->AddListener(close);
}

void NewFarmView::OnDestroy() { _alive.reset(); }

void NewFarmView::HoldButtons() {
  btnClose->node().SetActive(false);
  SetEnable(btnSure, false);
}

void NewFarmView::ReleaseButtons() {
  btnClose->node().SetActive(true);
  SetEnable(btnSure, true);
}

void NewFarmView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  if (const FarmActiveConfig* row = TableManager::GetConfig<FarmActiveTbl>(FarmTypeArg(obj))) {
    if (aniL->SetSkeleton("Bonekit/animal/" + row->aniRes + "/bonekit_SkeletonData")) aniL->Play();
  }

  std::weak_ptr<bool> alive = _alive;
  auto release = [this, alive] {
    if (!alive.expired()) ReleaseButtons();
  };
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk || sdk->InAudit()) {
    HoldButtons();
    // Owned by the popup: it stops when the popup is hidden, and the next entry holds them again.
    StartRoutine(Utils::DelayInvoke(release, Config::Get<float>("FeedAdDelaySeconds", 2.5f)), "FeedAdDelay");
    return;
  }
  sdk->PlayFeedAd(
      [this, alive] {
        if (!alive.expired()) HoldButtons();
      },
      release);
}

void NewFarmView::OnClickClose() {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->CurrentTopUI() == this) ui->CloseTopUI();
}
