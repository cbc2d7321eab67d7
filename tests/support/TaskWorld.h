#pragma once
// Test helper: the main scene with its screens (FarmWorld), and the task screen played by taps on
// the real pointer path: the page's task button, the tabs, a row's buttons and the reward popup.
// Rows are copies of one template and share a name, so they are found by their task id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Affine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerDispatcher.h"
#include "features/TaskGridItem.h"
#include "features/TaskTab.h"
#include "features/TaskView.h"
#include "tests/support/FarmWorld.h"

namespace testing_support {

class TaskWorld : public FarmWorld {
 protected:
  static constexpr const char* kScreen = "UI/AllUI/ui_task";
  static constexpr const char* kTaskButton = "main/MainPage/dock/btnTask";
  static constexpr const char* kDoubleButton = "main/MainPage/dock/btnDouble";
  static constexpr const char* kLevelUp = "UI/AllUI/ui_farmlevelup/Panel/";

  static std::string P(const std::string& rest) { return std::string(kScreen) + "/Panel/" + rest; }
  TaskView& view() {
    auto* v = dynamic_cast<TaskView*>(manager->FindUI("ui_task"));
    EXPECT_NE(v, nullptr) << "the shell registered no task screen";
    return *v;
  }

  // A tap at the centre of the button's node, handled in the next frame; whether it reached it.
  bool Tap(eng::Button* button) {
    if (!button) return false;
    eng::Node& n = button->node();
    if (!n.ActiveInHierarchy()) return false;
    eng::PointerDispatcher& d = h_->input().dispatcher();
    d.ClearLastClicked();
    h_->scene().QueuePointer({eng::PointerEvent::Type::Down, eng::Affine::World(n).Apply({0, 0})});
    h_->scene().QueuePointer({eng::PointerEvent::Type::Up, eng::Affine::World(n).Apply({0, 0})});
    Frame();
    return d.lastClicked() == &n;
  }

  // The page's task button.
  void OpenTasks() {
    ASSERT_TRUE(h_->Click(kTaskButton));
    ASSERT_EQ(Shown(), "ui_task");
  }
  void CloseTasks() {
    ASSERT_TRUE(h_->Click(P("CloseBtn")));
    ASSERT_EQ(Shown(), "");
  }
  bool TapTab(int index) { return Tap(view().Tabs.at(index)->Btn); }

  // The rows shown, top to bottom, by task id.
  std::vector<std::string> Rows() {
    std::vector<std::string> ids;
    for (TaskGridItem* item : view().Items()) ids.push_back(item->TaskId());
    return ids;
  }
  TaskGridItem* Row(const std::string& id) {
    for (TaskGridItem* item : view().Items())
      if (item->TaskId() == id) return item;
    ADD_FAILURE() << "no row for task " << id;
    return nullptr;
  }
  // Which of its three looks the row shows: "go", "collect" or "collected".
  std::string Look(const std::string& id) {
    TaskGridItem* r = Row(id);
    if (!r) return "";
    const bool go = r->GoBtn->node().ActiveInHierarchy();
    const bool collect = r->RewardBtn->node().ActiveInHierarchy();
    const bool collected = r->RewardedObj->ActiveInHierarchy();
    if (go + collect + collected != 1) return "mixed";
    return go ? "go" : (collect ? "collect" : "collected");
  }
  bool RedPoint(int tab) { return view().Tabs.at(tab)->RedPoint->ActiveInHierarchy(); }

  // Taps the row's collect button; the reward popup shows what it will pay.
  void TapCollect(const std::string& id) {
    TaskGridItem* r = Row(id);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(Tap(r->RewardBtn)) << id;
    ASSERT_EQ(ShownTop(), "ui_reward");
  }
  // Then its confirm button, once the feed ad has settled: the popup closes and the task pays.
  void Confirm() {
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
    Frame();
    ASSERT_EQ(ShownTop(), "");
  }
  void Collect(const std::string& id) {
    TapCollect(id);
    Confirm();
  }
  bool TapGo(const std::string& id) { return Tap(Row(id) ? Row(id)->GoBtn : nullptr); }

  // The farm's own "升级" button, then the level-up screen's `times` times.
  void LevelUpFarm(int type, int times) {
    ASSERT_TRUE(Tap(shown(type).btnUp)) << "farm " << type;
    ASSERT_EQ(Shown(), "ui_farmlevelup");
    for (int i = 0; i < times; ++i) ASSERT_TRUE(h_->Click(std::string(kLevelUp) + "btnUp"));
    // The screen closes itself when the farm reaches the top of its tier.
    if (Shown() == "ui_farmlevelup") {
      ASSERT_TRUE(h_->Click(std::string(kLevelUp) + "btnClose"));
    }
    ASSERT_EQ(Shown(), "");
  }
  // The page's double-profit button and a watched video.
  void TakeDoubleProfit() {
    ASSERT_TRUE(h_->Click(kDoubleButton));
    ASSERT_EQ(ShownTop(), "ui_doubleprofit");
    ASSERT_TRUE(h_->Click(Top("ui_doubleprofit") + "DoubleBtn"));
    FinishVideo(true);
    ASSERT_EQ(ShownTop(), "");
    WaitAdCoolDown();
  }

  TaskItemData& Task(const std::string& id) { return *player().TaskData.GetTask(id); }
  // The entry as stored (an empty id when the store has none).
  TaskItemData StoredTask(const std::string& id) {
    for (const TaskItemData& t : Stored().TaskData.Tasks)
      if (t.TaskId == id) return t;
    return {};
  }
};

}  // namespace testing_support
