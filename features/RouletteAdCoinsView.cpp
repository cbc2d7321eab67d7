/*
 * Takes the screen through one spin at a time. OnGo checks the spins owed and asks for a video,
 * StartRoulette fetches the row and sets the wheel turning, Update advances it, and EndRoulette
 * pays once it rests. The wheel's Stop state guards both ways into a spin, and _config carries the
 * row from start to payout.
 */
#include "features/RouletteAdCoinsView.h"

#include <algorithm>
#include <string>

#include "data/PlayerData.h"
#include "farm/ERewardType.h"
#include "features/RouletteAdCoinsItem.h"
#include "features/RouletteAdCoinsSpins.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "foundation/WhileAlive.h"
#include "foundation/tables/RouletteAdCoinsTbl.h"
#include "main/RewardView.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kOwner = "RouletteAdCoinsView";

// Checked before the wheel is built from them.
RouletteAdCoinsViewRefs Checked(RouletteAdCoinsViewRefs r) {
  RefCheck::All(kOwner, {{"Wheel", r.Wheel},
                         {"BackBtn", r.BackBtn},
                         {"GoBtn", r.GoBtn},
                         {"LeaveCountTxt", r.LeaveCountTxt},
                         {"Blocker", r.Blocker},
                         {"Items", r.Items}});
  return r;
}
}  // namespace

RouletteAdCoinsView::RouletteAdCoinsView(RouletteAdCoinsViewRefs refs)
    : RouletteAdCoinsViewRefs(Checked(std::move(refs))), _wheel(*Wheel, Motion) {}

void RouletteAdCoinsView::Awake() {
  UIBase::Awake();
  BackBtn->AddListener([] { UIManager::Instance()->CloseUI(); });
  GoBtn->AddListener([this] { OnGo(); });
}

void RouletteAdCoinsView::Init() {
  _wheel.Init();
  Blocker->SetActive(false);
}

void RouletteAdCoinsView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  _player = PlayerData::Current();
  _config = nullptr;
  _wheel.Reset();
  const auto* tbl = TableManager::GetTable<RouletteAdCoinsTbl>();
  // With 6 rows and 8 slots, slots 0 to 5 are filled and 6 and 7 hidden; with more rows than
  // slots, the surplus rows are not drawn.
  const size_t bound = tbl ? std::min(tbl->list.size(), Items.size()) : 0;
  for (size_t i = 0; i < Items.size(); ++i) {
    Items[i]->node().SetActive(i < bound);
    if (i < bound) Items[i]->BindData(tbl->list[i]);
  }
  BindValue();
}

int32_t RouletteAdCoinsView::LeaveCount() const { return _player ? RouletteAdCoinsSpins::LeaveCount(*_player) : 0; }

void RouletteAdCoinsView::BindValue() {
  LeaveCountTxt->text = std::to_string(LeaveCount());
  AtlasManager::Instance()->SetButtonEnable(GoBtn, LeaveCount() > 0);
}

void RouletteAdCoinsView::OnGo() {
  if (state() != State::Stop || !_player) return;
  if (LeaveCount() <= 0) {
    Tips::ShowByKey("roulette_nocount");
    return;
  }
  SDKManager::Instance()->PlayVideoAd(AdType::Roulette, WhileAlive(*this, [this] { StartRoulette(); }));
}

void RouletteAdCoinsView::StartRoulette() {
  // The wheel stays stopped while the video runs, so OnGo's test may no longer hold when the
  // callback arrives.
  if (state() != State::Stop || !_player) return;
  // The n-th spin pays row n; an empty table has nothing to land on and takes no spin.
  const RouletteAdCoinsConfig* row = RouletteAdCoinsSpins::Spin(*_player);
  if (!row) return;
  Blocker->SetActive(true);
  // The spin is counted only in Collect, so the text still includes the one now turning: 2 owed
  // stays 2 until the wheel rests.
  LeaveCountTxt->text = std::to_string(LeaveCount());
  _config = row;
  // The row's index picks the slot: index 3 rests at 3 x 45 + 1800 = 1935 degrees.
  _wheel.Begin(row->index);
}

void RouletteAdCoinsView::Update(float dt) {
  if (_wheel.Advance(dt)) EndRoulette();
}

void RouletteAdCoinsView::EndRoulette() {
  if (!_player) return;
  Blocker->SetActive(false);
  const ERewardType paid = RouletteAdCoinsSpins::Collect(*_player, _config);
  // Collect answers Unknow for a null prize, so _config is set whenever this shows a reward.
  if (paid != ERewardType::Unknow) RewardView::Show(paid, _config->count);
  UIManager* ui = UIManager::Instance();
  // Read after Collect, so the spin just paid is already off the count. CloseUI names no screen,
  // hence the test that this one is current before calling it.
  if (LeaveCount() > 0) BindValue();
  else if (ui->CurrentUI() == this) ui->CloseUI();
}

void RouletteAdCoinsView::Show() { UIManager::Instance()->ShowUI(kName); }
