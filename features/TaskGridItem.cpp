/*
 * Fills one task row and carries a tap on its buttons to where it leads. BindData stores the id
 * first, because the other methods reach the entry and its table record through it. A collect tap
 * opens the reward popup; when that calls back, Collect pays and marks the task, then the screen's
 * onRewarded rebuilds the list. A go tap passes the task's window name to the screen.
 */
#include "features/TaskGridItem.h"

#include "data/PlayerData.h"
#include "features/ETaskTabType.h"
#include "features/TaskData.h"
#include "features/TaskView.h"
#include "foundation/Format.h"
#include "foundation/RefCheck.h"
#include "foundation/Tips.h"
#include "foundation/tables/TaskTbl.h"
#include "main/ERewardTypeExtensions.h"
#include "main/RewardView.h"
#include "ui/AtlasManager.h"

TaskGridItem::TaskGridItem(const TaskGridItemRefs& refs) : TaskGridItemRefs(refs) {
  RefCheck::All("TaskGridItem", {{"RewardName", RewardName},
                                 {"Desc", Desc},
                                 {"Progress", Progress},
                                 {"ProgressTxt", ProgressTxt},
                                 {"RewardIcon", RewardIcon},
                                 {"RewardBtn", RewardBtn},
                                 {"GoBtn", GoBtn},
                                 {"RewardedObj", RewardedObj}});
}

void TaskGridItem::Awake() {
  UIItemBase::Awake();
  // The buttons are part of this row and die with it.
  RewardBtn->AddListener([this] { OnClickReward(); });
  GoBtn->AddListener([this] { OnClickGo(); });
}

// Null only without a player, since GetTask appends a missing entry. Use the pointer at once: a
// later GetTask may append and move the entries.
TaskItemData* TaskGridItem::Entry() const {
  PlayerData* player = PlayerData::Current();
  return player ? player->TaskData.GetTask(_taskId) : nullptr;
}

const TaskConfig* TaskGridItem::Config() const {
  const TaskItemData* task = Entry();
  return task ? task->Config() : nullptr;
}

void TaskGridItem::BindData(const std::string& taskId, TaskView* view, std::function<void()> onRewarded) {
  _taskId = taskId;
  _view = view;
  _onRewarded = std::move(onRewarded);
  const TaskItemData* task = Entry();
  const TaskConfig* cfg = task ? task->Config() : nullptr;
  if (!cfg) return;
  RewardName->text = cfg->rewardName;
  Desc->text = cfg->desc;
  // A needCount of 0 would divide by zero, so it shows a full bar; 3 of 4 gives 0.75.
  Progress->SetValue(cfg->needCount > 0 ? static_cast<float>(task->Count) / static_cast<float>(cfg->needCount) : 1.f);
  ProgressTxt->text = Format::Composite("{0}/{1}", task->Count, cfg->needCount);
  const AtlasManager* atlas = AtlasManager::Instance();
  if (const auto sprite = atlas->GetSprite(cfg->rewardIcon)) {
    sprite->ApplyTo(*RewardIcon);
    RewardIcon->SetNativeSize();
  }
  RefreshBtns();
}

void TaskGridItem::RefreshBtns() {
  const TaskItemData* task = Entry();
  const bool rewarded = task && task->Rewarded;
  const bool finished = task && task->Finished();
  RewardedObj->SetActive(rewarded);
  // A collected task is normally finished too, so the rewarded flag is tested first and hides both
  // buttons.
  RewardBtn->node().SetActive(!rewarded && finished);
  GoBtn->node().SetActive(!rewarded && !finished);
}

void TaskGridItem::OnClickReward() {
  const TaskItemData* task = Entry();
  const TaskConfig* cfg = task ? task->Config() : nullptr;
  if (!cfg) return;
  if (task->Count < cfg->needCount) {
    Tips::ShowByKey("task_cannotreward");
    return;
  }
  if (task->Rewarded) {
    Tips::ShowByKey("task_rewarded");
    return;
  }
  const ERewardType type = ERewardTypeExtensions::Convert2RewardType(cfg->rewardType);
  // Captures copies, not this: the row may be destroyed before the popup calls back. Collect runs
  // first because the rebuild reads the Rewarded flag it sets.
  std::function<void()> done = [id = _taskId, onRewarded = _onRewarded] {
    Collect(id);
    if (onRewarded) onRewarded();
  };
  RewardView::Show(type, cfg->rewardCount, std::move(done));
}

void TaskGridItem::Collect(const std::string& taskId) {
  if (PlayerData* player = PlayerData::Current()) TaskData::Collect(*player, taskId);
}

void TaskGridItem::OnClickGo() {
  const TaskConfig* cfg = Config();
  // GoTo may rebuild the list and discard this row, so it stays the last step.
  if (cfg && _view) _view->GoTo(cfg->window);
}
