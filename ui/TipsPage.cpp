#include "ui/TipsPage.h"

#include "foundation/Config.h"
#include "foundation/Utils.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {

void SetEnable(eng::Button* button, bool enable) {
  if (const AtlasManager* atlas = AtlasManager::Instance()) atlas->SetButtonEnable(button, enable);
  else button->interactable = enable;
}

}  // namespace

void TipsPage::Awake() {
  UIBase::Awake();
  std::weak_ptr<bool> alive = _alive;
  auto close = [alive] {
    if (alive.expired()) return;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI();
  };
  SureBtn->AddListener(close);
  CloseBtn->AddListener(close);
}

void TipsPage::OnDestroy() { _alive.reset(); }

void TipsPage::HoldButtons() {
  SetEnable(SureBtn, false);
  CloseBtn->node().SetActive(false);
}

void TipsPage::ReleaseButtons() {
  SetEnable(SureBtn, true);
  CloseBtn->node().SetActive(true);
}

void TipsPage::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  DesLabel->text = obj.empty() ? std::string() : UIArgText(obj.front());

  std::weak_ptr<bool> alive = _alive;
  auto release = [this, alive] {
    if (!alive.expired()) ReleaseButtons();
  };
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk || sdk->InAudit()) {
    // No ad in audit mode, yet the buttons wait the same time as with one.
    HoldButtons();
    // Owned by the screen: it stops when the screen is hidden, and the next entry holds them again.
    StartRoutine(Utils::DelayInvoke(release, Config::Get<float>("FeedAdDelaySeconds", 2.5f)), "FeedAdDelay");
    return;
  }
  sdk->PlayFeedAd(
      [this, alive] {
        if (!alive.expired()) HoldButtons();
      },
      release);
}
