/*
 * Drives the daily benefits screen, a list of video rewards and a free-gold button. Entering it
 * takes the current player and builds the rows after a short delay, Update rewrites the free-gold
 * texts, and the button handlers pass claims and watched videos to DailyBenefits and show the
 * result. Rows and progress records are paired by index, which works because DailyBenefits answers
 * in table order and the rows are bound in that order too.
 */
#include "features/DailyBenefitsView.h"

#include <algorithm>
#include <string>

#include "data/PlayerData.h"
#include "features/DailyBenefits.h"
#include "features/DailyBenefitsItem.h"
#include "features/WithDrawVideoData.h"
#include "foundation/Config.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "foundation/WhileAlive.h"
#include "foundation/tables/WithDrawVideoTbl.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kOwner = "DailyBenefitsView";

// Points at the loaded table's own list, or is nullptr without a table; callers fetch it anew each
// time instead of keeping it.
const std::vector<WithDrawVideoConfig>* Rewards() {
  const auto* tbl = TableManager::GetTable<WithDrawVideoTbl>();
  return tbl ? &tbl->list : nullptr;
}

}  // namespace

DailyBenefitsView::DailyBenefitsView(DailyBenefitsViewRefs refs) : DailyBenefitsViewRefs(std::move(refs)) {
  RefCheck::All(kOwner, {{"CloseBtn", CloseBtn},
                         {"WatchVideoBtn", WatchVideoBtn},
                         {"FreeGoldBtn", FreeGoldBtn},
                         {"FreeGoldTxt", FreeGoldTxt},
                         {"FreeGoldStateTxt", FreeGoldStateTxt},
                         {"Scroll", Scroll},
                         {"Content", Content},
                         {"ItemTemplate", ItemTemplate}});
}

void DailyBenefitsView::Awake() {
  UIBase::Awake();
  // The buttons are part of this screen and die with it.
  CloseBtn->AddListener([this] { ClickClose(); });
  WatchVideoBtn->AddListener([this] { ClickWatchVideo(); });
  FreeGoldBtn->AddListener([this] { ClickFreeGold(); });
  _fullScreenNext = true;
  // Read once here, so later claims on this screen keep the same cool-down; 30 seconds is the
  // fallback.
  _coolDown = static_cast<float>(Config::Get<int32_t>("DailyGoldBtnCD", 30));
}

void DailyBenefitsView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  _player = PlayerData::Current();
  _feedAd.Play([this] { CloseBtn->node().SetActive(false); }, [this] { CloseBtn->node().SetActive(true); });
  // Drags during the entry would fight the rows being built under them.
  Scroll->scrollingEnabled = false;
  // A second entry within the 0.1 second delay stops the pending build first, so only one InitPage
  // runs.
  StopRoutine("InitPage");
  StartRoutine(Utils::DelayInvoke(
                   [this] {
                     Scroll->scrollingEnabled = true;
                     InitPage();
                   },
                   BuildDelaySeconds),
               "InitPage");
  // The count may have been used up, or renewed, since this screen was last shown.
  RefreshFreeGoldBtn();
}

void DailyBenefitsView::Update(float) {
  if (!_player) return;
  FreeGoldTxt->text = "+" + Utils::GetString(DailyBenefits::FreeGold(*_player));
  // The cast drops the fraction: 12.7 seconds left reads as 12, and the last part of a second
  // reads as 0 until the cool-down is over.
  FreeGoldStateTxt->text =
      _player->DailyGoldCountDown > 0
          ? LocalizationManager::LookupFormat("withdrawvideo_cd", static_cast<int32_t>(_player->DailyGoldCountDown))
          : LocalizationManager::LookupFormat("dben_goldLeft", _player->DailyGoldCount);
}

void DailyBenefitsView::InitPage() {
  const auto* rewards = Rewards();
  if (!_player || !rewards) return;
  // Rows are made once per screen and bound again on later entries; records are matched by id, so
  // a table that gained a reward or changed its order still finds each reward's own progress.
  const std::vector<WithDrawVideoData*> progresses = DailyBenefits::Progresses(*_player);
  for (size_t i = 0; i < rewards->size(); ++i) {
    // Rows have no gaps, so i equals the row count exactly when one more is needed: with 2 rows
    // and 3 rewards, i = 2 makes the third.
    if (i == _items.size()) {
      DailyBenefitsItem* item = ItemTemplate(*Content);
      item->node().SetActive(true);
      _items.push_back(item);
    }
    _items[i]->InitializeItemProgress((*rewards)[i], *progresses[i]);
  }
  // Rows beyond the end of a table that has shrunk are hidden, and LayOut leaves them out of the
  // height.
  for (size_t i = rewards->size(); i < _items.size(); ++i) _items[i]->node().SetActive(false);
  LayOut();
}

void DailyBenefitsView::LayOut() {
  const auto* rewards = Rewards();
  const size_t shown = rewards ? std::min(rewards->size(), _items.size()) : 0;
  Content->size = {Content->size.x, RowHeight * static_cast<float>(shown)};
  // Positions count from the container's centre, hence half the height. With a RowHeight of 150
  // and 3 rows the height is 450, and the rows sit at 150, 0 and -150.
  for (size_t i = 0; i < shown; ++i)
    _items[i]->node().localPosition = {0, Content->size.y / 2 - (static_cast<float>(i) + 0.5f) * RowHeight, 0};
  Scroll->SetContentOffset({0, 0});
}

void DailyBenefitsView::ClickWatchVideo() {
  SDKManager* sdk = SDKManager::Instance();
  sdk->PlayVideoAd(AdType::ADWithDrawVideoHB, WhileAlive(*this, [this] {
                     if (!_player) return;
                     Tips::ShowByKey("withdrawvideo_showtip");
                     const std::vector<WithDrawVideoData*> progresses = DailyBenefits::WatchedVideo(*_player);
                     // The video may end before InitPage has built the rows, hence the second
                     // bound; the records have advanced already, and the rows read them when they
                     // are built.
                     for (size_t i = 0; i < progresses.size() && i < _items.size(); ++i)
                       _items[i]->updateItemProgress(*progresses[i]);
                   }));
}

void DailyBenefitsView::ClickFreeGold() {
  if (!_player) return;
  using Outcome = DailyBenefits::FreeGoldClaim::Outcome;
  const DailyBenefits::FreeGoldClaim claim = DailyBenefits::ClaimFreeGold(*_player, _coolDown);
  if (claim.outcome == Outcome::CoolingDown) {
    Tips::ShowByKey("withdrawvideo_cd", static_cast<int32_t>(_player->DailyGoldCountDown));
    return;
  }
  if (claim.outcome == Outcome::NoneLeft) return;
  RefreshFreeGoldBtn();
  Tips::ShowByKey("withdrawvideo_rewardenergy", Utils::GetString(claim.gold));
  // Drawn after the claim, which draws nothing itself.
  const bool advert = Utils::RandomResult(Config::Get<float>("DailyGoldFSADPro", 1.0f));
  if (!advert) return;
  SDKManager* sdk = SDKManager::Instance();
  // The flag flips only when an advert is asked for, so a claim without one does not use up a
  // turn: full-screen, none, interstitial.
  if (_fullScreenNext) {
    sdk->PlayFullScreenAd();
    _fullScreenNext = false;
  } else {
    sdk->PlayInteractionAd();
    _fullScreenNext = true;
  }
}

void DailyBenefitsView::RefreshFreeGoldBtn() {
  // The cool-down does not disable the button: a tap then still reaches ClickFreeGold, which tells
  // the seconds left.
  const bool enable = _player && _player->DailyGoldCount > 0;
  AtlasManager::Instance()->SetButtonEnable(FreeGoldBtn, enable);
}

void DailyBenefitsView::ClickClose() { UIManager::Instance()->CloseUI(); }

void DailyBenefitsView::Show() { UIManager::Instance()->ShowUI(kName); }
