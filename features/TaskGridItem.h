#pragma once
// One row of the task screen: the task's text, reward and progress, and one of three buttons by its
// state: go (unfinished), collect (finished), or the collected mark. The row is bound to a task by
// its id and finds the entry in the player record whenever it acts, so that entries added to the
// record after the row was built (which may move the others) never leave it holding a stale one.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/Text.h"
#include "ui/UIItemBase.h"

struct TaskConfig;
struct TaskItemData;
class TaskView;

struct TaskGridItemRefs {
  eng::Text* RewardName = nullptr;
  eng::Text* Desc = nullptr;
  eng::ProgressBar* Progress = nullptr;
  eng::Text* ProgressTxt = nullptr;
  eng::Image* RewardIcon = nullptr;
  eng::Button* RewardBtn = nullptr;  // collect
  eng::Button* GoBtn = nullptr;
  eng::Node* RewardedObj = nullptr;  // collected mark
};

class TaskGridItem : public UIItemBase, public TaskGridItemRefs {
 public:
  explicit TaskGridItem(const TaskGridItemRefs& refs);

  void Awake() override;

  // Shows the task; onRewarded runs after its reward has been paid (the screen rebuilds itself).
  void BindData(const std::string& taskId, TaskView* view, std::function<void()> onRewarded);
  void RefreshBtns();
  void OnClickReward();
  void OnClickGo();

  const std::string& TaskId() const { return _taskId; }

  // What collecting a task does once the reward popup closes: counts the collection of a daily
  // task, marks the entry collected and pays the reward. Found by id at that moment.
  static void Collect(const std::string& taskId);

 private:
  // The live entry and its record (nullptr when there is no player record or the task left the table).
  TaskItemData* Entry() const;
  const TaskConfig* Config() const;

  std::string _taskId;
  TaskView* _view = nullptr;
  std::function<void()> _onRewarded;
};
