/*
 * Runs a gold-roulette spin from the button to the payout, with the spin counts kept in the
 * player's RouletteData. OnGo goes to StartRoulette directly or by way of a video; Update then
 * drives the wheel until EndRoulette pays. The spin is counted and saved at the start but paid at
 * the end, and _config holds the drawn prize in between.
 */
#include "features/RouletteView.h"

#include <algorithm>
#include <string>

#include "data/PlayerData.h"
#include "features/RouletteItem.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "foundation/WhileAlive.h"
#include "foundation/tables/RouletteTbl.h"
#include "main/RewardView.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kOwner = "RouletteView";

// Checked before the wheel is built from them.
RouletteViewRefs Checked(RouletteViewRefs r) {
  RefCheck::All(kOwner, {{"Wheel", r.Wheel},
                         {"BackBtn", r.BackBtn},
                         {"GoBtn", r.GoBtn},
                         {"GoLabel", r.GoLabel},
                         {"VideoMark", r.VideoMark},
                         {"LeaveCountTxt", r.LeaveCountTxt},
                         {"Blocker", r.Blocker},
                         {"Items", r.Items}});
  return r;
}
}  // namespace

RouletteView::RouletteView(RouletteViewRefs refs)
    : RouletteViewRefs(Checked(std::move(refs))), _wheel(*Wheel, Motion) {}

void RouletteView::Awake() {
  UIBase::Awake();
  BackBtn->AddListener([] { UIManager::Instance()->CloseUI(); });
  GoBtn->AddListener([this] { OnGo(); });
}

void RouletteView::Init() {
  _wheel.Init();
  Blocker->SetActive(false);
}

void RouletteView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  _player = PlayerData::Current();
  // Points into the player record, so it is taken again together with _player on each entry and
  // must not outlive it.
  _data = _player ? &_player->RouletteData : nullptr;
  _config = nullptr;
  _wheel.Reset();
  const auto* tbl = TableManager::GetTable<RouletteTbl>();
  const size_t bound = tbl ? std::min(tbl->list.size(), Items.size()) : 0;
  for (size_t i = 0; i < Items.size(); ++i) {
    // A slot without a record shows nothing (a shorter table than the wheel).
    Items[i]->node().SetActive(i < bound);
    if (i < bound) Items[i]->BindData(tbl->list[i]);
  }
  BindValue();
  SDKManager::Instance()->PlayBannerAd();
  _bannerShown = true;
}

// Both OnClose and OnDisable may come here for one closing; the flag lets only the first of them
// reach the platform, until OnEnter shows a banner again.
void RouletteView::CloseBanner() {
  if (!_bannerShown) return;
  _bannerShown = false;
  SDKManager::Instance()->CloseBannerAd();
}

void RouletteView::OnClose() { CloseBanner(); }

void RouletteView::OnDisable() {
  UIBase::OnDisable();
  // Hidden by any other route (covered, or every screen sent home) the banner goes as well. A scene
  // being torn down keeps its nodes active while it goes, and asks nothing of the platform.
  if (!node().ActiveInHierarchy()) CloseBanner();
}

void RouletteView::BindValue() {
  if (!_data) return;
  // Must come before IsAdRoulette: LeaveCount sets TodayCount to 0 when a new period has begun,
  // and the video test looks at TodayCount + 1. With the default list 4,7,10 and 3 spins used, the
  // next spin needs a video; after the reset it is spin 1 and needs none.
  const int32_t left = _data->LeaveCount();
  LeaveCountTxt->text = std::to_string(left);
  AtlasManager::Instance()->SetButtonEnable(GoBtn, left > 0);
  const bool video = _data->IsAdRoulette();
  GoLabel->localPosition.x = video ? GoLabelVideoX : GoLabelX;
  VideoMark->SetActive(video);
}

void RouletteView::OnGo() {
  if (state() != State::Stop || !_data) return;
  if (_data->LeaveCount() <= 0) {
    Tips::ShowByKey("roulette_nocount");
    return;
  }
  if (_data->IsAdRoulette()) {
    SDKManager::Instance()->PlayVideoAd(AdType::Roulette, WhileAlive(*this, [this] { StartRoulette(); }));
    return;
  }
  StartRoulette();
}

void RouletteView::StartRoulette() {
  if (state() != State::Stop || !_data) return;
  const RouletteConfig* drawn = _data->Spin();
  if (!drawn) return;
  Blocker->SetActive(true);
  // Unlike the ad-coin wheel, Spin has already counted this one: with 5 allowed and 2 used before
  // it, the text goes from 3 to 2 as the wheel starts.
  LeaveCountTxt->text = std::to_string(_data->LeaveCount());
  _config = drawn;
  _wheel.Begin(drawn->index);
  AudioManager::Instance()->Roulette();
}

void RouletteView::Update(float dt) {
  if (_wheel.Advance(dt)) EndRoulette();
}

void RouletteView::EndRoulette() {
  Blocker->SetActive(false);
  if (_config && _player) {
    const ERewardType paid = RouletteData::Collect(*_player, *_config);
    // Unknow means the prize paid nothing, so no reward is announced.
    if (paid != ERewardType::Unknow) RewardView::Show(paid, _config->count);
  }
  // The button, label and video mark were left alone during the turn; this sets them for the next
  // spin, which may fall in a new period.
  BindValue();
}

void RouletteView::Show() { UIManager::Instance()->ShowUI(kName); }
