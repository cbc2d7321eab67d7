/*
 * Runs the seven-day screen on top of the player's event record. OnEnter locks scrolling, builds
 * the day tabs once and calls InitData, which reads the event day, fills the countdown and the
 * withdrawal copy _draw, and shows today's goals. ShowTaskByDay rebuilds the rows for a day and is
 * also what a row calls after its reward is paid. _day is shared with the rows, which ask for it
 * through ShownDay when they act. GotoDraw checks the claim against the stored record and marks it
 * taken from the service's success callback.
 */
#include "features/SevenGoalView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/PlayerData.h"
#include "features/DayItem.h"
#include "features/SevenGoalData.h"
#include "features/SevenGoalItem.h"
#include "features/SevenGoalItemContent.h"
#include "foundation/AuditMode.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/TimeUtils.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "foundation/tables/SevenGoalTbl.h"
#include "foundation/tables/SevenGoalWithDrawItemTbl.h"
#include "services/WeChatUtil.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kOwner = "SevenGoalView";

// The screen uses the first withdrawal item only.
const SevenGoalWithDrawItemConfig* FirstItem() {
  // Null when the table is missing or empty; both callers then go on without an item.
  const auto* tbl = TableManager::GetTable<SevenGoalWithDrawItemTbl>();
  return tbl && !tbl->list.empty() ? &tbl->list.front() : nullptr;
}

}  // namespace

SevenGoalView::SevenGoalView(SevenGoalViewRefs refs) : SevenGoalViewRefs(std::move(refs)) {
  // The checks read the members, as refs has already been moved from.
  RefCheck::All(kOwner, {{"CloseBtn", CloseBtn},
                         {"DrawBtn", DrawBtn},
                         {"CountDownTxt", CountDownTxt},
                         {"DayScroll", DayScroll},
                         {"DayContent", DayContent},
                         {"DayTemplate", DayTemplate},
                         {"GoalScroll", GoalScroll},
                         {"GoalContent", GoalContent},
                         {"GoalTemplate", GoalTemplate},
                         {"DrawPanel", DrawPanel},
                         {"AuditPanel", AuditPanel},
                         {"DrawProgress", DrawProgress},
                         {"DrawProgressTxt", DrawProgressTxt},
                         {"DrawAmountTxt", DrawAmountTxt}});
}

void SevenGoalView::Awake() {
  UIBase::Awake();
  // The buttons are part of this screen and die with it.
  CloseBtn->AddListener([this] { OnClickBack(); });
  DrawBtn->AddListener([this] { GotoDraw(); });
}

void SevenGoalView::OnEnter(const UIArgs& obj) {
  // Drags during the entry would fight the lists being rebuilt under them.
  DayScroll->scrollingEnabled = false;
  GoalScroll->scrollingEnabled = false;
  UIBase::OnEnter(obj);
  _player = PlayerData::Current();
  // Rows of an earlier visit must go here, because InitData returns before ShowTaskByDay when the
  // event is not running.
  ClearGoals();
  const bool audit = AuditMode::On();
  DrawPanel->SetActive(!audit);
  AuditPanel->SetActive(audit);
  // Tabs are built on the first entry and reused; building them again would stack a second set in
  // the strip.
  if (_days.empty()) {
    DayContent->size = {DayWidth * Days, DayContent->size.y};
    for (int32_t day = 1; day <= Days; ++day) {
      DayItem* item = DayTemplate(*DayContent);
      // Positions count from the strip's centre. With a pitch of 130 the strip is 910 wide, so day
      // 1 sits at 65 - 455 = -390, day 4 at 0 and day 7 at 390.
      item->node().localPosition = {(static_cast<float>(day) - 0.5f) * DayWidth - DayContent->size.x / 2, 0, 0};
      item->BindData(day, this);
      item->node().SetActive(true);
      _days.push_back(item);
    }
  }
  InitData();
  // A delayed unlock left from a quick earlier entry would otherwise free the lists before this
  // entry's half second is over.
  StopRoutine("resetContent");
  StartRoutine(Utils::DelayInvoke([this] { resetContent(); }, ScrollBackSeconds), "resetContent");
}

void SevenGoalView::resetContent() {
  DayScroll->scrollingEnabled = true;
  GoalScroll->scrollingEnabled = true;
}

void SevenGoalView::Update(float dt) {
  // Zero means there is nothing to count, and the text set by InitData or by the end of the
  // countdown stays.
  if (_countDown <= 0) return;
  _countDown -= dt;
  // A screen left open past the end says the event is over.
  if (_countDown <= 0 || !_player->SevenGoalDatas.Running()) {
    _countDown = 0;
    CountDownTxt->text = LocalizationManager::Lookup("seven_end");
    return;
  }
  CountDownTxt->text = TimeUtils::GetDayCountDownTime(static_cast<int>(std::nearbyint(_countDown)));
}

void SevenGoalView::InitData() {
  SevenGoalData& seven = _player->SevenGoalDatas;
  const int32_t d = seven.NowDay();
  if (d < 1) {
    // Over, or not started yet (a clock set back before the start date): no countdown to run, no
    // goals, only the red points.
    _countDown = 0;
    CountDownTxt->text = LocalizationManager::Lookup(d == 0 ? "seven_notStarted" : "seven_end");
    RefreshRedPoints();
    // NowDay may just have set IsEnd, and this save keeps it.
    PlayerData::SaveCurrent();
    return;
  }
  _countDown = static_cast<float>(seven.CountDownTime());
  CountDownTxt->text = TimeUtils::GetDayCountDownTime(static_cast<int>(seven.CountDownTime()));
  _day = d;
  // An absolute place, so that entering again does not move the strip further.
  DayScroll->SetContentOffset({d >= 5 ? LateDaysOffset : 0.0f, 0});

  // Starts from defaults, so that nothing of an earlier visit remains when the table has no item.
  _draw = SevenDraw{};
  if (const SevenGoalWithDrawItemConfig* item = FirstItem()) {
    // The reference is read at once and not kept, as it points into the record's own list.
    const WithDrawInfo& info = seven.GetOrAddWithDrawInfo(item->id);
    _draw.id = item->id;
    _draw.Rmb = item->amount;
    _draw.actualRmb = item->actualAmount;
    _draw.maxProgress = item->maxProgress;
    _draw.status = info.Status;
  }
  _draw.currentProgress = seven.CurrentProgress;
  if (!AuditMode::On()) ShowDrawPanel();

  ShowTaskByDay(d);
  RefreshRedPoints();
  // Looking up the claim and the goals may have added entries to the record, so it is saved after
  // both.
  PlayerData::SaveCurrent();
}

void SevenGoalView::ShowDrawPanel() {
  // 30 of 120 fills a quarter of the bar; a maximum of 0 leaves it empty.
  DrawProgress->SetValue(
      _draw.maxProgress > 0 ? static_cast<float>(_draw.currentProgress) / static_cast<float>(_draw.maxProgress) : 0.0f);
  DrawProgressTxt->text = LocalizationManager::LookupFormat("qrmb_1", _draw.currentProgress, _draw.maxProgress);
  DrawAmountTxt->text = LocalizationManager::LookupFormat("money_rule", _draw.Rmb);
  const AtlasManager* atlas = AtlasManager::Instance();
  auto* look = DrawBtn->node().GetComponent<eng::Image>();
  // Grey is only a look: a tap on a taken withdrawal still reaches GotoDraw, which answers with a
  // tip. The normal branch restores the button when the status is not 2.
  if (look && _draw.status == 2) atlas->SetImageGray(look);
  else if (look) atlas->SetImageNormal(look);
}

void SevenGoalView::ShowTaskByDay(int32_t day) {
  // Set before the rows exist, because a row asks for the shown day when it is tapped.
  _day = day;
  ClearGoals();
  const auto* tbl = TableManager::GetTable<SevenGoalTbl>();
  std::vector<SevenGoalItemContent> rows;
  if (tbl) {
    // Each goal is turned into a self-contained row before the next lookup, which may add to the
    // goal list and move its elements.
    for (const SevenGoalConfig* record : tbl->GetSevenGoalItemByDay(day))
      rows.push_back(SevenGoalItemContent::Build(&_player->SevenGoalDatas.GetOrAddGoal(*record), *record));
  }
  // Stable, so goals in the same state keep their table order: sort values 3, 1, 2, 1 become 1, 1,
  // 2, 3 with the two 1s in their old order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.sort < b.sort; });
  for (const SevenGoalItemContent& row : rows) {
    SevenGoalItem* item = GoalTemplate(*GoalContent);
    item->BindData(row, this);
    item->node().SetActive(true);
    _goals.push_back(item);
  }
  LayOutGoals();
  for (DayItem* tab : _days) tab->SetClick(tab->day() == day);
}

void SevenGoalView::LayOutGoals() {
  // Three rows of 140 make a height of 420, with centres at 140, 0 and -140. The height must be
  // set first, since the positions are measured from it.
  GoalContent->size = {GoalContent->size.x, RowHeight * static_cast<float>(_goals.size())};
  for (size_t i = 0; i < _goals.size(); ++i)
    _goals[i]->node().localPosition = {0, GoalContent->size.y / 2 - (static_cast<float>(i) + 0.5f) * RowHeight, 0};
  GoalScroll->SetContentOffset({0, 0});
}

void SevenGoalView::ClearGoals() {
  // Destroyed at the end of the frame: hidden now, so that a rebuild in the same frame is all that shows.
  for (SevenGoalItem* item : _goals) {
    item->node().SetActive(false);
    item->node().Destroy();
  }
  // Emptied at once, so that layout and later calls do not reach rows waiting to be destroyed.
  _goals.clear();
}

void SevenGoalView::RefreshRedPoints() {
  for (DayItem* tab : _days) tab->SetRedPoint(_player->ShowSevenDayRedPoint(tab->day()));
}

void SevenGoalView::GotoDraw() {
  // A quick answer from the panel's copy; the checks below read the record itself before anything
  // is sent.
  if (_draw.currentProgress < _draw.maxProgress) {
    Tips::ShowByKey("qrmb_8");
    return;
  }
  const SevenGoalWithDrawItemConfig* item = FirstItem();
  if (!item) return;
  SevenGoalData& seven = _player->SevenGoalDatas;
  if (const WithDrawInfo* info = seven.GetWithDrawInfo(item->id); info && info->Status == 2) {
    Tips::ShowByKey("withdraw_haveDone");
    return;
  }
  if (seven.CurrentProgress < item->maxProgress) {
    Tips::ShowByKey("withdraw_processNotEnough");
    return;
  }
  WeChatUtil* weChat = WeChatUtil::Instance();
  if (!weChat->CheckWeChat()) return;  // the binding has started
  // The callback keeps the number alone, not a pointer into the table, because the server answers
  // later.
  const int32_t id = item->id;
  const std::weak_ptr<void> alive = node().Lifetime();
  // Taken only once the server paid; the service shows the success or failure tip itself.
  weChat->WithDraw(SevenDraw::WithDrawNumber(id),
                   [this, alive, id] {
                     // Recorded before the lifetime check, so a payment that arrives after the
                     // screen has closed is still marked taken.
                     PlayerData::Current()->SevenGoalDatas.WithDrawn(id);
                     if (alive.expired()) return;
                     // _draw is a copy that WithDrawn does not touch; it is updated here so that
                     // ShowDrawPanel greys the button.
                     _draw.status = 2;
                     ShowDrawPanel();
                   },
                   {});
}

void SevenGoalView::OnClickBack() { UIManager::Instance()->CloseUI(); }

void SevenGoalView::Show() { UIManager::Instance()->ShowUI(kName); }
