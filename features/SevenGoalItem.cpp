/*
 * Fills a goal row's widgets from its display data and turns taps into going or collecting.
 * BindData copies the content and sets the parts that stay fixed, then calls Refresh for those
 * that follow progress and status. Progress lives in the player record, not in the row, so both
 * handlers work on that record and the row is redrawn or rebuilt from it. A video or reward popup
 * answers later, when the row may be destroyed, so its callback settles the record first and
 * touches the screen after a lifetime check. BindData must run before a tap, because the handlers
 * read _type and _view.
 */
#include "features/SevenGoalItem.h"

#include <functional>
#include <string>

#include "data/PlayerData.h"
#include "common/Log.h"
#include "features/SevenGoalData.h"
#include "features/SevenGoalType.h"
#include "features/SevenGoalView.h"
#include "features/SignView.h"
#include "foundation/AuditMode.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "foundation/tables/SevenGoalTbl.h"
#include "main/RewardView.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kOwner = "SevenGoalItem";
constexpr int32_t kMoney = 1;  // the goal table's reward type of money

void SetSprite(eng::Image* image, const std::string& sprite) {
  // The atlas is tried first; a name it does not hold is handed to the image itself.
  if (const auto s = AtlasManager::Instance()->GetSprite(sprite)) s->ApplyTo(*image);
  else image->SetSprite(sprite);
}

// Null also covers a table that is not loaded, so callers test the result before using it.
const SevenGoalConfig* Record(int32_t day, int32_t type) {
  const auto* tbl = TableManager::GetTable<SevenGoalTbl>();
  return tbl ? tbl->GetSevenGoalItemByDayType(day, type) : nullptr;
}

}  // namespace

SevenGoalItem::SevenGoalItem(const SevenGoalItemRefs& refs) : SevenGoalItemRefs(refs) {
  RefCheck::All(kOwner, {{"Icon", Icon},
                         {"Progress", Progress},
                         {"ProgressTxt", ProgressTxt},
                         {"ScoreTxt", ScoreTxt},
                         {"MoneyTxt", MoneyTxt},
                         {"RewardIcon", RewardIcon},
                         {"GoBtn", GoBtn},
                         {"CollectBtn", CollectBtn},
                         {"CollectedObj", CollectedObj}});
  // Kept before Refresh can put the Ad look on the button, so that a goal of another kind gets the
  // template's look back.
  if (auto* look = GoBtn->node().GetComponent<eng::Image>()) _goSprite = look->sprite;
}

void SevenGoalItem::Awake() {
  UIItemBase::Awake();
  // The buttons are part of this row and die with it.
  GoBtn->AddListener([this] { OnGo(); });
  CollectBtn->AddListener([this] { OnCollect(); });
}

void SevenGoalItem::BindData(const SevenGoalItemContent& content, SevenGoalView* view) {
  _content = content;
  _view = view;
  SetSprite(Icon, content.icon);
  const bool audit = AuditMode::On();
  // Audit builds show no event score and no cash: their reward texts speak of gold.
  ScoreTxt->node().SetActive(!audit);
  ScoreTxt->text = "进度+" + std::to_string(content.goal);
  // The text key carries the reward type: type 1 looks up "xrhlr_1", with the money amount as its
  // argument.
  MoneyTxt->text = LocalizationManager::LookupFormat("xrhlr_" + std::to_string(content.rewardtype), content.money);
  SetSprite(RewardIcon, content.rewardtype == kMoney && !audit ? "ui_icon_hb_1" : "ui_icon_jb");
  Refresh();
}

// Reads nothing but _content, so a caller that replaces _content can redraw the row without a full
// BindData.
void SevenGoalItem::Refresh() {
  _day = _content.day;
  _type = _content.type;
  // 3 of 4 fills the bar to 0.75; a goal with no maximum shows an empty bar instead of dividing by
  // zero.
  Progress->SetValue(_content.maxProgress > 0
                         ? static_cast<float>(_content.currentProgress) / static_cast<float>(_content.maxProgress)
                         : 0.0f);
  ProgressTxt->text = _content.desc;
  // The three status values exclude each other, so a row shows one of go, collect or the collected
  // mark.
  GoBtn->node().SetActive(_content.status == 0);
  CollectBtn->node().SetActive(_content.status == 1);
  CollectedObj->SetActive(_content.status == 2);
  if (auto* look = GoBtn->node().GetComponent<eng::Image>())
    SetSprite(look, _type == SevenGoalType::Ad ? std::string(AdGoSprite) : _goSprite);
}

void SevenGoalItem::OnGo() {
  UIManager* ui = UIManager::Instance();
  switch (_type) {
    case SevenGoalType::Ad: {
      // Switching tabs or leaving can destroy the row while the video plays; this token tells the
      // callback whether `this` may still be used.
      const std::weak_ptr<void> alive = node().Lifetime();
      SevenGoalView* view = _view;
      SDKManager::Instance()->PlayVideoAd(AdType::Seven, [this, alive, view] {
        // The video counts even when the row is gone by the time it ends.
        PlayerData* player = PlayerData::Current();
        player->SevenGoalDatas.WatchedVideo();
        if (alive.expired()) return;
        const int32_t day = view->ShownDay();
        if (const SevenGoalConfig* record = Record(day, SevenGoalType::Ad)) {
          // Rebuilt from the stored goal, because _content is a copy that the counted video did
          // not change. Reaching the maximum can turn the go button into the collect button here.
          _content = SevenGoalItemContent::Build(&player->SevenGoalDatas.GetOrAddGoal(*record), *record);
          Refresh();
        }
        view->RefreshRedPoints();
      });
      break;
    }
    case SevenGoalType::MaxLevel:
      // Levels are raised on the main page; its level-up reward opened from here would pay for nothing.
      ui->ReturnHome();
      break;
    case SevenGoalType::Charge:
      eng::Log::Info("seven-day top-up goal: there is no top-up screen, the seven-day screen closes");
      ui->CloseUI();
      break;
    case SevenGoalType::Sign:
      ui->CloseUI([] { SignView::Show(); });
      break;
    default:
      ui->CloseUI();
      break;
  }
}

void SevenGoalItem::OnCollect() {
  PlayerData* player = PlayerData::Current();
  // A screen left open past the event's end pays nothing more.
  if (!player->SevenGoalDatas.Running()) {
    Tips::ShowByKey("seven_end");
    return;
  }
  // The goal is looked up again by the shown day and checked in the record; the row's own copy may
  // be out of date.
  const int32_t day = _view->ShownDay();
  const SevenGoalConfig* record = Record(day, _type);
  if (!record) return;
  SevenGoalItemData& goal = player->SevenGoalDatas.GetOrAddGoal(*record);
  // Both conditions must hold: a goal marked reached with progress 3 does not open the popup if
  // the table now asks for 5, and a collected goal (status 2) stops here too.
  if (goal.CurrentProgress < record->maxProgress || goal.Status != 1) return;
  // Copied by value because the popup closes later; the callback then depends on neither the
  // table's row nor the goal reference.
  const SevenGoalConfig paid = *record;
  SevenGoalView* view = _view;
  // The screen's lifetime is watched, not the row's: the callback uses the view and no member of
  // the row.
  const std::weak_ptr<void> screen = view->node().Lifetime();
  // The popup pays when it closes, also when another route hides it after the row is gone.
  std::function<void()> grant = [paid, view, screen] {
    // Collect checks the goal again at closing time, so a second run for the same goal answers
    // NotDue and pays nothing.
    switch (SevenGoalData::Collect(*PlayerData::Current(), paid)) {
      case SevenGoalData::Collected::Paid:
        break;
      case SevenGoalData::Collected::EventOver:
        // The event ended while the reward popup was open.
        Tips::ShowByKey("seven_end");
        return;
      case SevenGoalData::Collected::NotDue:
        return;
    }
    if (screen.expired()) return;
    // Rebuilds the whole list, since the collected goal now sorts last. This destroys the row that
    // opened the popup.
    view->ShowTaskByDay(view->ShownDay());
    view->RefreshRedPoints();
  };
  RewardView::Show(static_cast<ERewardType>(paid.rewardType), paid.count, grant);
}
