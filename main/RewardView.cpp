#include "main/RewardView.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "common/Log.h"
#include "foundation/AuditMode.h"
#include "foundation/Config.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Utils.h"
#include "foundation/RefCheck.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {

int32_t WholeNumber(const UIArgs& obj, size_t at) {
  const std::optional<double> v = at < obj.size() ? UIArgNumber(obj[at]) : std::nullopt;
  return v && std::isfinite(*v) && std::fabs(*v) < 2147483647.0 ? static_cast<int32_t>(*v) : 0;
}

}  // namespace

RewardView::RewardView(const RewardViewRefs& refs) : RewardViewRefs(refs) {
  RefCheck::All(
      "RewardView",
      {{"CloseBtn", CloseBtn}, {"SureButton", SureButton}, {"Des", Des}, {"Num", Num}, {"ItemIcon", ItemIcon}});
}

void RewardView::Awake() {
  UIBase::Awake();
  CloseBtn->AddListener([this] { DoClose(); });
  SureButton->AddListener([this] { DoClose(); });
}

void RewardView::HoldButtons(bool hold) {
  AtlasManager::Instance()->SetButtonEnable(SureButton, !hold);
  CloseBtn->node().SetActive(!hold);
}

void RewardView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  _type = WholeNumber(obj, 0);
  _num = WholeNumber(obj, 1);
  endFun = nullptr;
  if (obj.size() > 2 && obj[2].has_value()) {
    if (const auto* fn = std::any_cast<std::function<void()>>(&obj[2])) endFun = *fn;
    else  // a lambda passed as it is would be lost silently, and with it the feature's grant
      eng::Log::Error("reward popup: the closing action is not a std::function<void()>, it will not run");
  }

  SDKManager* sdk = SDKManager::Instance();
  const bool audit = AuditMode::On();
  std::string icon, key;
  switch (static_cast<ERewardType>(_type)) {
    case ERewardType::Ad:
      icon = _adSp, key = "message_des_spb";
      break;
    case ERewardType::Gold:
      icon = _goldSp, key = "message_des_gold";
      break;
    case ERewardType::Money:
      // Audit builds show no cash: the money is shown as gold, with the audit text of the money key.
      icon = audit ? _goldSp : _moneySp, key = "message_des_money";
      break;
    default:
      break;
  }
  Des->text = key.empty() ? std::string() : LocalizationManager::Lookup(key);
  Num->text = std::to_string(_num);
  const AtlasManager* atlas = AtlasManager::Instance();
  const auto sprite = atlas->GetSprite(icon);
  if (sprite) {
    sprite->ApplyTo(*ItemIcon);
    ItemIcon->SetNativeSize();
  }
  ItemIcon->node().SetActive(sprite.has_value());  // an unknown type shows no icon rather than a blank box
  _feedAd.Hold(
      *this, [this] { HoldButtons(true); }, [this] { HoldButtons(false); });

  if (Utils::RandomResult(Config::Get<float>("RewardViewFullAdPro", 0.0f)) && !audit && sdk)
    sdk->PlayFullScreenAd([](bool) {});
}

void RewardView::DoClose() {
  std::function<void()> fn = std::move(endFun);
  endFun = nullptr;
  if (fn) fn();
  // Only this popup: an action that opened another popup has already replaced it.
  UIManager* ui = UIManager::Instance();
  if (ui->CurrentTopUI() == this) ui->CloseTopUI();
}

void RewardView::OnDisable() {
  UIBase::OnDisable();
  // Hidden without a button: the action still runs, on the next frame (it may open screens, and the
  // manager is in the middle of hiding this one). A scene being torn down keeps its nodes active
  // while it goes, and drops the action.
  if (!endFun || node().ActiveInHierarchy()) return;
  std::function<void()> fn = std::move(endFun);
  endFun = nullptr;
  if (eng::Scene* scene = node().scene()) scene->DelayCall(0.0f, std::move(fn), "RewardView.endFun");
  else fn();
}

void RewardView::Show(ERewardType type, int32_t count, std::function<void()> done) {
  UIManager* ui = UIManager::Instance();
  // Without an action the popup is opened with two arguments, as a feature that grants at once does.
  if (done) ui->ShowTopUi(kName, {static_cast<int32_t>(type), count, std::move(done)});
  else ui->ShowTopUi(kName, {static_cast<int32_t>(type), count});
}
