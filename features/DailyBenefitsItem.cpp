#include "features/DailyBenefitsItem.h"

#include "data/PlayerData.h"
#include "foundation/Format.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/Tips.h"
#include "services/WeChatUtil.h"

namespace {
constexpr const char* kOwner = "DailyBenefitsItem";
}

DailyBenefitsItem::DailyBenefitsItem(const DailyBenefitsItemRefs& refs) : DailyBenefitsItemRefs(refs) {
  RefCheck::All(kOwner, {{"Progress", Progress},
                         {"Fill", Fill},
                         {"PercentTxt", PercentTxt},
                         {"PriceTxt", PriceTxt},
                         {"DesTxt", DesTxt},
                         {"WithDrawBtn", WithDrawBtn},
                         {"DoneObj", DoneObj}});
}

void DailyBenefitsItem::Awake() {
  UIItemBase::Awake();
  // The button is part of this row and dies with it.
  WithDrawBtn->AddListener([this] { withDrawBtnClickAction(); });
}

WithDrawVideoData* DailyBenefitsItem::Find(int32_t id) {
  PlayerData* player = PlayerData::Current();
  if (!player) return nullptr;
  for (WithDrawVideoData& d : player->WithDrawVideoDataList)
    if (d.Id == id) return &d;
  return nullptr;
}

void DailyBenefitsItem::InitializeItemProgress(const WithDrawVideoConfig& config, const WithDrawVideoData& data) {
  _config = config;
  updateItemProgress(data);
  PriceTxt->text = LocalizationManager::LookupFormat("withdrawvideo_price", config.amount);
  DesTxt->text = LocalizationManager::LookupFormat("withdrawvideo_showProgressText", config.amount);
}

void DailyBenefitsItem::updateItemProgress(const WithDrawVideoData& data) {
  Progress->SetValue(data.Progress);
  Fill->SetActive(data.Progress > 0);
  WithDrawBtn->node().SetActive(!data.Finished);
  DoneObj->SetActive(data.Finished);
  PercentTxt->text = Format::Composite("{0:0.00}%", data.Progress * 100);
}

void DailyBenefitsItem::withDrawBtnClickAction() {
  WeChatUtil* weChat = WeChatUtil::Instance();
  WithDrawVideoData* data = Find(_config.id);
  if (!data) return;
  // An unbound player is sent to the binding first; no chance is used.
  if (!weChat->CheckWeChat()) return;
  if (data->LeaveCount <= 0 || data->Finished || data->Progress < 1.0f) {
    Tips::ShowByKey("withdrawvideo_cannot");
    return;
  }
  const int32_t id = _config.id;
  const int32_t leave = data->LeaveCount;
  const std::weak_ptr<void> alive = node().Lifetime();
  // Only a payment uses the chance: a refusal or a lost answer keeps it and its progress, and the
  // retry asks for the same number, which the server answers as what it was. A payment is applied
  // once: its answer finds the chance it used already gone.
  auto paid = [this, alive, id, leave] {
    WithDrawVideoData* d = Find(id);
    if (!d || d->Finished || d->LeaveCount != leave) return;
    d->WithDrawn();
    if (!alive.expired()) updateItemProgress(*d);
  };
  weChat->WithDraw(id * 100 + (_config.number - leave + 1), paid, {});
}
