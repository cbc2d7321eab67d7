#include "ui/TipsPage.h"

#include "foundation/WhileAlive.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {

void SetEnable(eng::Button* button, bool enable) { AtlasManager::Instance()->SetButtonEnable(button, enable); }

}  // namespace

void TipsPage::Awake() {
  UIBase::Awake();
  auto close = WhileAlive(*this, [] { UIManager::Instance()->CloseUI(); });
  SureBtn->AddListener(close);
  CloseBtn->AddListener(close);
}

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
  // The label is reused between openings, so no argument must clear the previous message.
  DesLabel->text = obj.empty() ? std::string() : UIArgText(obj.front());

  // In audit mode no ad is asked for, yet the buttons wait the same time as with one.
  _feedAd.Hold(
      *this, [this] { HoldButtons(); }, [this] { ReleaseButtons(); });
}

void TipsPage::Show(const std::string& message) { UIManager::Instance()->ShowUI(kName, {message}); }
