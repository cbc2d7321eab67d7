#pragma once
// The task screen ("ui_task", stacked layer): three tabs (daily tasks, achievements, bonus tasks),
// each listing per kind of task the most advanced one unlocked, collectable rows first. Collecting
// goes through the reward popup; the go button opens the task's screen. Audit builds have no bonus tab.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "features/ETaskTabType.h"
#include "ui/UIBase.h"

class TaskGridItem;
class TaskTab;

// Builds one row under the row container (the row template).
using TaskGridItemFactory = std::function<TaskGridItem*(eng::Node& grid)>;

struct TaskViewRefs {
  eng::Button* CloseBtn = nullptr;
  std::vector<TaskTab*> Tabs;         // daily, achievement, bonus
  eng::ScrollView* Scroll = nullptr;  // over Grid
  eng::Node* Grid = nullptr;          // the row container
  TaskGridItemFactory ItemTemplate;
  float RowHeight = 160;  // rows are stacked from the container's top
};

class TaskView : public UIBase, public TaskViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_task";
  static void Show();

  explicit TaskView(TaskViewRefs refs);

  void Awake() override;
  void OnEnter(const UIArgs& obj) override;

  void InitGrid();
  void BindTab();
  // Shows that tab: rebuilds the list and the tabs.
  void ShowTab(ETaskTabType tab);
  void ClickBonus() { ShowTab(ETaskTabType::Bonus); }
  // Where a row's go button leads: the main page for no window, this screen's daily tab for this
  // screen, a popup over the main page for a popup's name, else the named screen in place of this one.
  void GoTo(const std::string& window);

  ETaskTabType CurrentTab() const { return _curTab; }
  const std::vector<TaskGridItem*>& Items() const { return _items; }

 private:
  void ClearGrid();
  void LayOut();

  ETaskTabType _curTab = ETaskTabType::DailyTask;
  // Every task of the table by id, highest sort first; made at the first entry.
  std::vector<std::string> _allTasks;
  bool _allTasksMade = false;
  std::vector<TaskGridItem*> _items;
};
