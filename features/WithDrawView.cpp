#include "features/WithDrawView.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "common/Log.h"
#include "features/RouletteAdCoinsView.h"
#include "features/WithDrawData.h"
#include "features/WithDrawToggle.h"
#include "features/WithDrawUtil.h"
#include "foundation/AuditMode.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "foundation/tables/WithDrawTbl.h"
#include "services/WeChatUtil.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kOwner = "WithDrawView";

const WithDrawConfig* Tier(int32_t id) {
  const auto* tbl = TableManager::GetTable<WithDrawTbl>();
  return tbl ? tbl->GetConfig(id) : nullptr;
}

}  // namespace

WithDrawView::WithDrawView(WithDrawViewRefs refs) : WithDrawViewRefs(std::move(refs)) {
  RefCheck::All(kOwner, {{"CloseBtn", CloseBtn},
                         {"GetMoneyBtn", GetMoneyBtn},
                         {"RouletteBtn", RouletteBtn},
                         {"Scroll", Scroll},
                         {"Content", Content}});
  if (!ToggleTemplate) throw std::logic_error(std::string(kOwner) + ": the scene set no ToggleTemplate");
  RefCheck::All(kOwner, {{"MyAdTxt", MyAdTxt},
                         {"LimitAdTxt", LimitAdTxt},
                         {"NeedAdTxt", NeedAdTxt},
                         {"MoneyTxt", MoneyTxt},
                         {"CurrentMoney", CurrentMoney}});
}

void WithDrawView::Awake() {
  UIBase::Awake();
  // The buttons are part of this screen and die with it.
  CloseBtn->AddListener([this] { OnClickBack(); });
  GetMoneyBtn->AddListener([this] { GetMoney(); });
  RouletteBtn->AddListener([this] { ClickRoulette(); });
}

void WithDrawView::OnEnter(const UIArgs& obj) {
  // Drags during the entry would fight the list being rebuilt under them.
  Scroll->scrollingEnabled = false;
  _player = PlayerData::Current();
  UIBase::OnEnter(obj);
  ClearView();
  InitView();
  // A withdrawal whose answer was lost is asked again, under its own number, once per opening
  // (audit builds send no withdrawal).
  if (_player && _player->WithDrawData.PendingId != 0 && !AuditMode::On()) Ask(_player->WithDrawData.PendingId);
  StopRoutine("resetContent");
  StartRoutine(Utils::DelayInvoke([this] { resetContent(); }, ScrollBackSeconds), "resetContent");
}

void WithDrawView::resetContent() { Scroll->scrollingEnabled = true; }

void WithDrawView::Update(float) {
  if (!_player) return;
  if (AuditMode::On()) {
    // Audit builds pay no cash: the balance shown is the gold of the top bar.
    const std::string gold = Utils::GetString(_player->Gold);
    MoneyTxt->text = gold;
    CurrentMoney->text = LocalizationManager::LookupFormat("money_rule1", gold);
  } else {
    MoneyTxt->text = std::to_string(static_cast<int64_t>(std::nearbyint(_player->Money)));
    CurrentMoney->text =
        LocalizationManager::LookupFormat("money_rule1", Utils::Rmb(static_cast<float>(_player->Money / 10000)));
  }
  // While a withdrawal is out the button is grey and takes no tap.
  const WeChatUtil* weChat = WeChatUtil::Instance();
  const bool idle = !weChat->Busy();
  if (GetMoneyBtn->interactable != idle) {
    AtlasManager::Instance()->SetButtonEnable(GetMoneyBtn, idle);
  }
}

void WithDrawView::ClearView() {
  // Destroyed at the end of the frame: hidden now, so that a rebuild in the same frame is all that shows.
  for (WithDrawToggle* t : _withDrawToggles) {
    t->node().SetActive(false);
    t->node().Destroy();
  }
  // The nodes exist until the end of the frame, but LayOut and Switch must no longer reach them.
  _withDrawToggles.clear();
}

void WithDrawView::LayOut() {
  const size_t columns = static_cast<size_t>(Columns);
  // Rounds up: 7 entries in 3 columns take (7 + 2) / 3 = 3 rows.
  const size_t rows = (_withDrawToggles.size() + columns - 1) / columns;
  Content->size = {Content->size.x, Cell.y * static_cast<float>(rows)};
  for (size_t i = 0; i < _withDrawToggles.size(); ++i) {
    const float col = static_cast<float>(i % columns);
    const float row = static_cast<float>(i / columns);
    // Cells are centred on the container's origin. Three columns of width 200 get x = -200, 0 and
    // 200; two rows of height 150 make the content 300 high and sit at y = 75 and -75.
    _withDrawToggles[i]->node().localPosition = {(col - static_cast<float>(columns - 1) / 2) * Cell.x,
                                                 Content->size.y / 2 - (row + 0.5f) * Cell.y, 0};
  }
  Scroll->SetContentOffset({0, 0});
}

void WithDrawView::InitView() {
  if (!_player) return;
  const auto* tbl = TableManager::GetTable<WithDrawTbl>();
  if (tbl) {
    for (const WithDrawConfig& tier : tbl->list) {
      const std::vector<int32_t> costs = WithDrawUtil::GetCostArray(tier.id);
      const std::vector<int32_t> songs = WithDrawUtil::GetSongArray(tier.id);
      if (costs.size() != songs.size()) {
        eng::Log::Error("提现配置条件长度不一致: " + std::to_string(tier.id));
        continue;
      }
      const int32_t k = WithDrawUtil::GetWithDrawTimes(tier.id, _player->WithDrawData);
      for (size_t j = 0; j < songs.size(); ++j) {
        if (static_cast<int32_t>(j) < k - 1) continue;
        WithDrawToggle* toggle = ToggleTemplate(*Content);
        _withDrawToggles.push_back(toggle);
        toggle->BindData(tier, this, songs[j], static_cast<int32_t>(j) + 1);
        toggle->node().SetActive(true);
      }
    }
  }
  LayOut();
  MyAdTxt->text = "当前剩余：    " + std::to_string(_player->AdCoin);
  // The first entry that can still be taken; the list keeps the table's order.
  if (_withDrawToggles.empty()) return;
  int32_t first = _withDrawToggles.front()->GetId();
  for (const WithDrawToggle* t : _withDrawToggles) {
    if (_player->WithDrawData.StillOpen(t->GetId())) {
      first = t->GetId();
      break;
    }
  }
  Switch(first);
}

void WithDrawView::Switch(int32_t id) {
  // Every entry is compared with id, so selecting one also turns off the one selected before.
  for (WithDrawToggle* t : _withDrawToggles) t->SetIsOn(t->GetId() == id);
  if (!_player) return;
  const int32_t tier = id / 100;
  const int32_t n = id % 100;
  // The lower-tier rule is explained first; while it blocks, the level and the ad coins are not
  // looked at and the threshold shows as 0.
  if (!_player->WithDrawData.PassesLowerTiers(tier, n)) {
    LimitAdTxt->text = LocalizationManager::Lookup("withdraw_needPrior");
    NeedAdTxt->text = "0";
    return;
  }
  const int32_t c = WithDrawUtil::GetCostAdCoin(tier, _player->WithDrawData);
  const std::vector<int32_t> songs = WithDrawUtil::GetSongArray(tier);
  // Withdrawal numbers start at 1, so number 3 reads songs[2]; a number outside the list gives
  // level 0 instead of reading past the end.
  const int32_t level = n >= 1 && n <= static_cast<int32_t>(songs.size()) ? songs[n - 1] : 0;
  LimitAdTxt->text = _player->PlayerLevel < level
                         ? LocalizationManager::LookupFormat("withdraw_need_level", _player->PlayerLevel, level)
                         : LocalizationManager::LookupFormat("withdraw_adCoin", _player->AdCoin, c);
  NeedAdTxt->text = std::to_string(c);
}

int32_t WithDrawView::GetCurSelect() const {
  for (const WithDrawToggle* t : _withDrawToggles)
    if (t->IsOn()) return t->GetId();
  return 0;
}

void WithDrawView::GetMoney() {
  // One withdrawal at a time: a tap while one is out is dropped, never kept for later.
  const WeChatUtil* weChat = WeChatUtil::Instance();
  if (weChat->Busy()) return;
  OnGetMoney(GetCurSelect());
}

void WithDrawView::OnGetMoney(int32_t id) {
  WeChatUtil* weChat = WeChatUtil::Instance();
  if (!_player) return;
  if (!weChat->CheckWeChat()) return;  // the binding has started
  if (id == 0) {
    Tips::ShowByKey("choose_money");
    return;
  }
  if (!_player->BindWeChat) {
    Tips::ShowByKey("withdraw_noWeChat");
    return;
  }
  if (id >= 1000) return;  // tier ids stay below 10
  const int32_t tierId = id / 100;
  if (!_player->WithDrawData.isCanWithDraw(tierId, id % 100, *_player)) return;
  if (!Tier(tierId)) return;
  Ask(tierId * 100 + WithDrawUtil::GetWithDrawTimes(tierId, _player->WithDrawData));
}

void WithDrawView::Ask(int32_t drawID) {
  WeChatUtil* weChat = WeChatUtil::Instance();
  const std::weak_ptr<void> alive = node().Lifetime();
  // The record takes the answer even when the screen is gone by the time the server answers; the
  // service shows the tip itself, once.
  auto settle = [this, alive, drawID](WithDrawOutcome outcome) {
    return [this, alive, drawID, outcome] {
      PlayerData* player = PlayerData::Current();
      if (!player || !player->WithDrawData.Settle(drawID, outcome, *player)) return;
      DataManager::Instance()->SavePlayerData();
      if (alive.expired() || outcome == WithDrawOutcome::Lost) return;
      ClearView();
      InitView();
    };
  };
  weChat->WithDraw(drawID, settle(WithDrawOutcome::Paid), settle(WithDrawOutcome::Refused),
                   settle(WithDrawOutcome::Lost));
}

void WithDrawView::ClickRoulette() {
  if (!_player) return;
  if (_player->WithDrawFinishedRoulette < _player->WithDrawFinishedTimes) {
    RouletteAdCoinsView::Show();
  } else {
    Tips::ShowByKey("withdraw_finishedTimesNotEnough");
  }
}

void WithDrawView::OnClickBack() { UIManager::Instance()->CloseUI(); }

void WithDrawView::Show() { UIManager::Instance()->ShowUI(kName); }
