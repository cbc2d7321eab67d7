/*
 * Lists the tasks of the current tab and rebuilds the whole list on entry, on a tab change and
 * after a reward is collected. Each refresh runs InitGrid, which picks, orders and builds the
 * rows, and then BindTab, which sets the looks and marks of the tabs. Both read _curTab, so it is
 * set before them. Task ids are what the screen keeps; progress is read from the player's record
 * each time.
 */
#include "features/TaskView.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "data/PlayerData.h"
#include "common/Log.h"
#include "features/TaskData.h"
#include "features/TaskGridItem.h"
#include "features/TaskTab.h"
#include "foundation/AuditMode.h"
#include "foundation/RefCheck.h"
#include "foundation/Sort.h"
#include "foundation/TableManager.h"
#include "foundation/WhileAlive.h"
#include "foundation/tables/TaskTbl.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kOwner = "TaskView";

int32_t TabCode(ETaskTabType tab) { return static_cast<int32_t>(tab); }

// 0 when equal, so that the next key decides.
int Ascending(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

TaskView::TaskView(TaskViewRefs refs) : TaskViewRefs(std::move(refs)) {
  RefCheck::All(kOwner, {{"CloseBtn", CloseBtn}});
  // Awake indexes Tabs 0 to 2, so a shorter list would be read past its end.
  if (Tabs.size() != 3)
    throw std::logic_error(std::string(kOwner) + ": the scene set " + std::to_string(Tabs.size()) +
                           " tabs instead of 3");
  RefCheck::All(kOwner, {{"Tabs", Tabs}, {"Scroll", Scroll}, {"Grid", Grid}});
  if (!ItemTemplate) throw std::logic_error(std::string(kOwner) + ": the scene set no ItemTemplate");
}

void TaskView::Awake() {
  UIBase::Awake();
  // The buttons are part of this screen and die with it.
  CloseBtn->AddListener([] { UIManager::Instance()->CloseUI(); });
  // Buttons are wired by position while BindTab goes by each tab's own TabType, so the order of
  // Tabs must match the types.
  Tabs[0]->Btn->AddListener([this] { ShowTab(ETaskTabType::DailyTask); });
  Tabs[1]->Btn->AddListener([this] { ShowTab(ETaskTabType::Archivement); });
  Tabs[2]->Btn->AddListener([this] { ClickBonus(); });
}

void TaskView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  _curTab = ETaskTabType::DailyTask;
  PlayerData* player = PlayerData::Current();
  const auto* tbl = TableManager::GetTable<TaskTbl>();
  // Runs once, or a second entry would append each id again. Without a player or table the flag
  // stays false and the next entry tries again.
  if (!_allTasksMade && player && tbl) {
    // Every entry is made here, before any row exists; rows keep ids, never entries.
    for (const TaskConfig& record : tbl->list) {
      player->TaskData.GetTask(record.taskId);
      _allTasks.push_back(record.taskId);
    }
    _allTasksMade = true;
  }
  InitGrid();
  BindTab();
}

void TaskView::ShowTab(ETaskTabType tab) {
  _curTab = tab;
  InitGrid();
  BindTab();
}

void TaskView::ClearGrid() {
  // Destroyed at the end of the frame: hidden now, so that a rebuild in the same frame is all that shows.
  for (TaskGridItem* item : _items) {
    item->node().SetActive(false);
    item->node().Destroy();
  }
  _items.clear();
}

void TaskView::InitGrid() {
  ClearGrid();
  PlayerData* player = PlayerData::Current();
  if (!player) return;
  ::TaskData& data = player->TaskData;
  auto config = [&data](const std::string& id) { return data.GetTask(id)->Config(); };

  std::stable_sort(_allTasks.begin(), _allTasks.end(), [&](const std::string& a, const std::string& b) {
    const TaskConfig* ca = config(a);
    const TaskConfig* cb = config(b);
    return (ca ? ca->sort : 0) > (cb ? cb->sort : 0);
  });

  // Per kind, the highest-sort task of the tab whose predecessor (if any) is finished and collected.
  std::vector<std::string> taken;
  std::unordered_set<int32_t> kinds;
  // Highest sort comes first. In a chain of one kind with sorts 1, 2 and 3 where only 1 is
  // collected, 3 is skipped because 2 is not collected, 2 is taken, and 1 is then passed over as
  // its kind is filled.
  for (const std::string& id : _allTasks) {
    const TaskConfig* cfg = config(id);
    if (!cfg || cfg->tabType != TabCode(_curTab) || kinds.count(cfg->taskType)) continue;
    if (!cfg->preTaskId.empty()) {
      eng::Log::Info("preTaskId:" + cfg->preTaskId);
      // An unknown predecessor gets a fresh entry without a table record, which is never Finished,
      // so the task stays locked. The append may move other entries, but cfg comes from the table
      // and not from an entry.
      const TaskItemData* pre = data.GetTask(cfg->preTaskId);
      if (!pre->Finished() || !pre->Rewarded) continue;
    }
    kinds.insert(cfg->taskType);
    taken.push_back(id);
  }

  // Uncollected rows come before collected ones, then finished before unfinished (hence the
  // negation), then the lowest sort. The ids in taken all have a record, so config is not tested
  // for null here.
  const auto order = Sort<std::string>::By(
      [&](const std::string& a, const std::string& b) {
        return Ascending(data.GetTask(a)->Rewarded, data.GetTask(b)->Rewarded);
      },
      [&](const std::string& a, const std::string& b) {
        return Ascending(!data.GetTask(a)->Finished(), !data.GetTask(b)->Finished());
      },
      [&](const std::string& a, const std::string& b) { return Ascending(config(a)->sort, config(b)->sort); });
  std::stable_sort(taken.begin(), taken.end(), order);

  auto rebuild = WhileAlive(*this, [this] {
    InitGrid();
    BindTab();
  });
  for (const std::string& id : taken) {
    TaskGridItem* item = ItemTemplate(*Grid);
    _items.push_back(item);
    item->node().SetActive(true);
    item->BindData(id, this, rebuild);
  }
  LayOut();
}

void TaskView::LayOut() {
  // The grid is at least as tall as the scroll view, which keeps a short list at the top. Three
  // rows of 160 in a view of 800 give height 800 and y positions 320, 160 and 0.
  const float height = std::max(RowHeight * static_cast<float>(_items.size()), Scroll->node().size.y);
  Grid->size = {Grid->size.x, height};
  for (size_t i = 0; i < _items.size(); ++i)
    _items[i]->node().localPosition = {0, height / 2 - (static_cast<float>(i) + 0.5f) * RowHeight, 0};
  Scroll->SetContentOffset({0, 0});
}

void TaskView::BindTab() {
  PlayerData* player = PlayerData::Current();
  for (TaskTab* tab : Tabs) {
    tab->SetSelected(tab->TabType() == _curTab);
    // Looks through the tasks of the tab and not the rows on screen, so a tab that is not open
    // gets its mark too.
    bool waiting = false;
    if (player)
      for (const std::string& id : _allTasks) {
        const TaskItemData* task = player->TaskData.GetTask(id);
        const TaskConfig* cfg = task->Config();
        if (cfg && cfg->tabType == TabCode(tab->TabType()) && task->Finished() && !task->Rewarded) waiting = true;
      }
    tab->SetRedPoint(waiting);
  }
  const bool audit = AuditMode::On();
  for (TaskTab* tab : Tabs)
    if (tab->TabType() == ETaskTabType::Bonus) tab->node().SetActive(!audit);
}

void TaskView::GoTo(const std::string& window) {
  UIManager* ui = UIManager::Instance();
  if (window.empty()) {
    ui->ReturnHome();
  } else if (window == name()) {
    // Already here: closing and opening this screen again would only land on its daily tab.
    ShowTab(ETaskTabType::DailyTask);
  } else if (ui->FindTopUI(window)) {
    // A popup of the main screen (double profit): it opens as its own button there opens it.
    ui->CloseUI([window] { UIManager::Instance()->ShowTopUi(window); });
  } else {
    // The next screen opens from CloseUI's callback, not beside the call, so that closing does not
    // hit the new one. The name is captured by copy because window is only a reference.
    ui->CloseUI([window] { UIManager::Instance()->ShowUI(window); });
  }
}

void TaskView::Show() { UIManager::Instance()->ShowUI(kName); }
