/*
 * Shows the sign-in table as a grid of cells and signs the player in for the next row after a
 * video ad. OnEnter caches the player and binds the screen; a tap then goes from ClickSign through
 * the ad and the reward popup to ClickSignBack, which records the sign-in and binds again.
 * SignCount drives it all, being both the number of days signed and the index of the row to sign
 * next.
 */
#include "features/SignView.h"

#include <stdexcept>
#include <string>

#include "data/PlayerData.h"
#include "features/ESignStatus.h"
#include "features/SignDayItem.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "foundation/WhileAlive.h"
#include "foundation/tables/SignTbl.h"
#include "main/ERewardTypeExtensions.h"
#include "main/RewardView.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kOwner = "SignView";
}  // namespace

SignView::SignView(SignViewRefs refs) : SignViewRefs(std::move(refs)) {
  RefCheck::All(kOwner, {{"CloseBtn", CloseBtn}, {"SignBtn", SignBtn}, {"Scroll", Scroll}, {"Content", Content}});
  if (!DayTemplate) throw std::logic_error(std::string(kOwner) + ": the scene set no DayTemplate");
  // LayOut divides by Columns as an unsigned number: 0 would divide by zero and a negative value
  // would turn huge.
  if (Columns < 1) throw std::logic_error(std::string(kOwner) + ": Columns must be at least 1");
}

void SignView::Awake() {
  UIBase::Awake();
  CloseBtn->AddListener([this] { OnClickClose(); });
  SignBtn->AddListener([this] { ClickSign(); });
}

void SignView::OnEnter(const UIArgs& obj) {
  // Drags during the entry would fight the calendar being laid out under them.
  Scroll->scrollingEnabled = false;
  UIBase::OnEnter(obj);
  _player = PlayerData::Current();
  BindValue();
  // A timer left over from an earlier entry would turn scrolling on before this entry's delay is
  // over.
  StopRoutine("resetContent");
  StartRoutine(Utils::DelayInvoke([this] { resetContent(); }, ScrollBackSeconds), "resetContent");
}

void SignView::resetContent() { Scroll->scrollingEnabled = true; }

const SignConfig* SignView::Row(int32_t index) { return SignData::Row(index); }

void SignView::BindValue() {
  if (!_player) return;
  const auto* tbl = TableManager::GetTable<SignTbl>();
  const std::vector<SignConfig> none;
  const std::vector<SignConfig>& rows = tbl ? tbl->list : none;
  // Every cell exists before any is bound; a table update that adds rows gets cells for them.
  while (_days.size() < rows.size()) _days.push_back(DayTemplate(*Content, *this));

  const int32_t n = _player->SignData.SignCount;
  // Signed today, or a clock put back to a day already signed: no cell waits for today.
  const bool t = !_player->SignData.CanSignToday();
  for (size_t i = 0; i < _days.size(); ++i) {
    if (i >= rows.size()) {
      _days[i]->node().SetActive(false);
      continue;
    }
    const SignConfig& row = rows[i];
    // With 3 days signed and today's still open, days 1 to 3 are Signed, day 4 is TodayCanSign and
    // day 5 onwards NextCanSign. Once today is signed, the next day is NextCanSign too.
    ESignStatus status = n < row.day ? ESignStatus::NextCanSign : ESignStatus::Signed;
    if (!t && row.day == n + 1) status = ESignStatus::TodayCanSign;
    _days[i]->node().SetActive(true);
    _days[i]->BindValue(row, status);
  }
  LayOut();

  // Nothing is left to sign once the count has reached the calendar's end. That button is greyed but
  // still takes a tap, which says why (the count restarts next month).
  const bool canSign = !t && Row(n) != nullptr;
  const bool full = !t && Row(n) == nullptr;
  AtlasManager::Instance()->SetButtonEnable(SignBtn, canSign);
  SignBtn->interactable = canSign || full;
}

void SignView::LayOut() {
  size_t shown = 0;
  for (const SignDayItem* d : _days)
    if (d->node().activeSelf()) ++shown;
  const size_t columns = static_cast<size_t>(Columns);
  // Rounds up, so a part-filled last row gets its height: 31 cells in 7 columns give (31 + 6) / 7
  // = 5 rows.
  const size_t rows = (shown + columns - 1) / columns;
  Content->size = {Content->size.x, Cell.y * static_cast<float>(rows)};
  size_t i = 0;
  for (SignDayItem* d : _days) {
    if (!d->node().activeSelf()) continue;
    const float col = static_cast<float>(i % columns);
    const float row = static_cast<float>(i / columns);
    // Positions are measured from the container's middle. With 7 columns of 88 the first cell's x
    // is (0 - 3) * 88 = -264 and the seventh's 264.
    d->node().localPosition = {(col - static_cast<float>(columns - 1) / 2) * Cell.x,
                               Content->size.y / 2 - (row + 0.5f) * Cell.y, 0};
    ++i;
  }
  Scroll->SetContentOffset({0, 0});
}

void SignView::ClickSign() {
  if (!_player || !_player->SignData.CanSignToday()) return;
  if (!Row(_player->SignData.SignCount)) {
    Tips::ShowByKey("sign_allSigned");
    return;
  }
  SDKManager* sdk = SDKManager::Instance();
  sdk->PlayVideoAd(AdType::Sign, WhileAlive(*this, [this] {
                     // Time has passed during the ad, so the player and the row are looked up
                     // again instead of being carried over from the tap.
                     PlayerData* player = PlayerData::Current();
                     const SignConfig* row = player ? Row(player->SignData.SignCount) : nullptr;
                     if (!row) return;
                     const ERewardType type = ERewardTypeExtensions::Convert2RewardType(row->rewardType);
                     std::function<void()> back = WhileAlive(*this, [this] { ClickSignBack(); });
                     RewardView::Show(type, row->rewardCount, back);
                   }));
}

void SignView::ClickSignBack() {
  PlayerData* player = PlayerData::Current();
  if (!player) return;
  // The count has to move before BindValue reads it, or the old day would be drawn again.
  if (SignData::SignIn(*player) && _player) BindValue();
}

void SignView::OnClickClose() { UIManager::Instance()->CloseUI(); }

void SignView::Show() { UIManager::Instance()->ShowUI(kName); }
