// The task screen played on the main scene (shipped tables, a real save store, the scene's own
// screen shell): what a player does during a week counts on the tasks, finished tasks pay through
// the reward popup, and chains show their next task once the last one is collected. Every action is
// a tap through the pointer routing; the sign-in and roulette screens are not part of this scene,
// so their counts are made as those screens make them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "features/ETaskType.h"
#include "features/TaskData.h"
#include "main/RewardView.h"
#include "tests/support/TaskWorld.h"

using testing_support::TaskWorld;

namespace {

using Ids = std::vector<std::string>;

class TaskViewTest : public TaskWorld {
 protected:
  // Farms 1 and 2 open and empty, so that no delivery pays gold while a test counts it.
  void StartQuiet() {
    OpenFarms(2);
    farm(1).aniNum = 0;
    farm(2).aniNum = 0;
    player().Gold = 1'000'000;
    dm_->SavePlayerData();
    BuildWithPopups();
  }
  // The next morning: the game starts again on the same store; the night's offline popup is closed.
  void NextDay() {
    StartAgain(std::chrono::hours(24));
    BuildWithPopups();
    if (manager->ShowingTopUi()) manager->CloseTopUI();
    Frame();
  }
  // What the sign-in and roulette screens count.
  void SignIn() {
    player().TaskData.AddTaskCount(ETaskType::Sign, 1);
    player().TaskData.AddTaskCount(ETaskType::TotalSign, 1);
  }
  void SpinRoulette() { player().TaskData.AddTaskCount(ETaskType::Roulette, 1); }

  // The entry without making one.
  const TaskItemData* Entry(const std::string& id) {
    for (const TaskItemData& t : player().TaskData.Tasks)
      if (t.TaskId == id) return &t;
    return nullptr;
  }
  int CountOf(const std::string& id) {
    const TaskItemData* t = Entry(id);
    return t ? t->Count : -1;
  }
  std::string Progress(const std::string& id) { return Row(id) ? Row(id)->ProgressTxt->text : ""; }
};

TEST_F(TaskViewTest, APlayersWeekCountsWhatTheyDoUnlocksTheNextTaskAndPaysThroughTheRewardPopup) {
  StartQuiet();
  EXPECT_TRUE(player().TaskData.Tasks.empty());

  // Day 1. Farm 1 levelled five times through its level-up screen.
  LevelUpFarm(1, 5);
  EXPECT_EQ(CountOf("daily_farmup"), 5);
  EXPECT_EQ(CountOf("ach_farmup_1"), 5);
  EXPECT_EQ(CountOf("ach_farmup_2"), 5);
  const size_t counted = player().TaskData.Tasks.size();
  const TaskItemData* storageBefore = player().TaskData.Tasks.data();

  // The first visit makes an entry for every task; the record's list moves while it grows.
  OpenTasks();
  EXPECT_EQ(player().TaskData.Tasks.size(), 28u);
  EXPECT_NE(player().TaskData.Tasks.data(), storageBefore) << counted << " entries before";
  EXPECT_EQ(Rows(), (Ids{"daily_farmup", "daily_sign", "daily_roulette", "daily_double", "daily_all"}));
  EXPECT_EQ(Look("daily_farmup"), "collect");
  EXPECT_EQ(Progress("daily_farmup"), "5/5");
  EXPECT_EQ(Look("daily_sign"), "go");
  EXPECT_EQ(Progress("daily_sign"), "0/1");
  EXPECT_TRUE(RedPoint(0));
  EXPECT_FALSE(RedPoint(1));
  EXPECT_FALSE(RedPoint(2));

  // Collecting: the popup shows the money; it is paid when the popup is confirmed.
  const double money = player().Money;
  TapCollect("daily_farmup");
  EXPECT_EQ(reward->type(), 1);
  EXPECT_EQ(reward->num(), 100);
  EXPECT_DOUBLE_EQ(player().Money, money);
  Confirm();
  EXPECT_DOUBLE_EQ(player().Money, money + 100);
  EXPECT_TRUE(Entry("daily_farmup")->Rewarded);
  EXPECT_TRUE(StoredTask("daily_farmup").Rewarded);
  EXPECT_EQ(CountOf("daily_all"), 1);  // a daily task collected
  EXPECT_EQ(CountOf("bonus_daily_1"), 1);
  EXPECT_EQ(Rows(), (Ids{"daily_sign", "daily_roulette", "daily_double", "daily_all", "daily_farmup"}));
  EXPECT_EQ(Look("daily_farmup"), "collected");
  EXPECT_FALSE(RedPoint(0));

  // Two double profits from the page's button, three roulette spins and the day's sign-in.
  CloseTasks();
  TakeDoubleProfit();
  TakeDoubleProfit();
  for (int i = 0; i < 3; ++i) SpinRoulette();
  SignIn();
  OpenTasks();
  EXPECT_EQ(Rows(), (Ids{"daily_sign", "daily_roulette", "daily_double", "daily_all", "daily_farmup"}));
  EXPECT_EQ(Look("daily_double"), "collect");
  EXPECT_EQ(Progress("daily_double"), "2/2");
  for (const char* id : {"daily_sign", "daily_roulette", "daily_double"}) Collect(id);
  EXPECT_EQ(Rows(), (Ids{"daily_all", "daily_sign", "daily_farmup", "daily_roulette", "daily_double"}));
  EXPECT_EQ(Look("daily_all"), "collect");
  Collect("daily_all");
  EXPECT_DOUBLE_EQ(player().Money, money + 100 + 100 + 100 + 150 + 300);
  EXPECT_DOUBLE_EQ(Stored().Money, player().Money);
  EXPECT_EQ(CountOf("bonus_daily_1"), 5);

  // Achievements: the first task of every chain, each with what the day counted.
  ASSERT_TRUE(TapTab(1));
  EXPECT_EQ(view().CurrentTab(), ETaskTabType::Archivement);
  EXPECT_TRUE(view().Tabs[1]->Selected());
  EXPECT_FALSE(view().Tabs[0]->Selected());
  EXPECT_EQ(Rows(), (Ids{"ach_farmup_1", "ach_sign_1", "ach_roulette_1", "ach_double_1"}));
  EXPECT_EQ(Progress("ach_farmup_1"), "5/10");
  EXPECT_EQ(Progress("ach_sign_1"), "1/3");
  EXPECT_EQ(Progress("ach_roulette_1"), "3/10");
  EXPECT_EQ(Progress("ach_double_1"), "2/5");
  ASSERT_TRUE(TapTab(2));
  EXPECT_EQ(Rows(), Ids{"bonus_daily_1"});
  EXPECT_EQ(Progress("bonus_daily_1"), "5/10");

  // The bonus task leads to this very screen: it stays, on the daily tab, with one history entry.
  ASSERT_TRUE(TapGo("bonus_daily_1"));
  EXPECT_EQ(Shown(), "ui_task");
  EXPECT_EQ(manager->History().size(), 1u);
  EXPECT_EQ(view().CurrentTab(), ETaskTabType::DailyTask);
  EXPECT_TRUE(view().Tabs[0]->Selected());
  EXPECT_EQ(Rows().size(), 5u);
  // A task without a window goes back to the farm.
  ASSERT_TRUE(TapTab(1));
  ASSERT_TRUE(TapGo("ach_farmup_1"));
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(manager->History().empty());

  // Day 2. The daily tab starts over; the others keep their counts.
  NextDay();
  for (const char* id : {"daily_sign", "daily_farmup", "daily_roulette", "daily_double", "daily_all"}) {
    EXPECT_EQ(CountOf(id), 0) << id;
    EXPECT_FALSE(Entry(id)->Rewarded) << id;
  }
  EXPECT_EQ(CountOf("ach_farmup_1"), 5);
  EXPECT_EQ(CountOf("ach_sign_1"), 1);
  EXPECT_EQ(CountOf("bonus_daily_1"), 5);
  // Farm 2 levelled five times: the first farm chain task is done and its successor counted along.
  LevelUpFarm(2, 5);
  OpenTasks();
  EXPECT_EQ(Look("daily_farmup"), "collect");
  EXPECT_TRUE(RedPoint(1));
  ASSERT_TRUE(TapTab(1));
  EXPECT_EQ(Rows().front(), "ach_farmup_1");
  const double gold = player().Gold;
  TapCollect("ach_farmup_1");
  EXPECT_EQ(reward->type(), 2);
  EXPECT_EQ(reward->num(), 2000);
  Confirm();
  EXPECT_DOUBLE_EQ(player().Gold, gold + 2000);
  EXPECT_EQ(CountOf("bonus_daily_1"), 5);  // not a daily task
  EXPECT_EQ(Rows(), (Ids{"ach_farmup_2", "ach_sign_1", "ach_roulette_1", "ach_double_1"}));
  EXPECT_EQ(Progress("ach_farmup_2"), "10/30");
  EXPECT_EQ(Look("ach_farmup_2"), "go");
  EXPECT_FALSE(RedPoint(1));
  CloseTasks();

  // Days 2 to 7: a sign-in a day, its daily task collected each day.
  for (int day = 2; day <= 7; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    if (day > 2) NextDay();
    SignIn();
    OpenTasks();
    Collect("daily_sign");
    if (day == 3) {  // three days signed: the sign chain moves on
      ASSERT_TRUE(TapTab(1));
      Collect("ach_sign_1");
      EXPECT_EQ(Rows(), (Ids{"ach_farmup_2", "ach_sign_2", "ach_roulette_1", "ach_double_1"}));
      EXPECT_EQ(Progress("ach_sign_2"), "3/7");
    }
    if (day == 6) {  // ten daily tasks collected since day 1
      EXPECT_TRUE(RedPoint(2));
      ASSERT_TRUE(TapTab(2));
      EXPECT_EQ(Progress("bonus_daily_1"), "10/10");
      Collect("bonus_daily_1");
      EXPECT_EQ(Rows(), Ids{"bonus_daily_2"});
      EXPECT_EQ(Progress("bonus_daily_2"), "10/30");
    }
    CloseTasks();
  }
  EXPECT_EQ(CountOf("ach_sign_2"), 7);
  EXPECT_EQ(CountOf("bonus_daily_2"), 11);
  OpenTasks();
  EXPECT_TRUE(RedPoint(1));
  ASSERT_TRUE(TapTab(1));
  EXPECT_EQ(Look("ach_sign_2"), "collect");
  EXPECT_EQ(Rows().front(), "ach_sign_2");
}

}  // namespace

namespace {

// Rows of one tab: collectable first, then unfinished, then collected; each group by sort.
TEST_F(TaskViewTest, RowsAreCollectableThenUnfinishedThenCollectedEachBySort) {
  StartQuiet();
  struct State {
    const char* id;
    int count;
    bool rewarded;
  };
  struct Case {
    const char* name;
    std::vector<State> states;
    Ids rows;
  };
  const Case cases[] = {
      {"nothing done", {}, {"daily_sign", "daily_farmup", "daily_roulette", "daily_double", "daily_all"}},
      {"one of each",
       {{"daily_sign", 1, true}, {"daily_roulette", 3, false}, {"daily_all", 4, false}, {"daily_double", 1, false}},
       {"daily_roulette", "daily_all", "daily_farmup", "daily_double", "daily_sign"}},
      {"all collected but the last",
       {{"daily_sign", 1, true}, {"daily_farmup", 5, true}, {"daily_roulette", 3, true}, {"daily_double", 2, true}},
       {"daily_all", "daily_sign", "daily_farmup", "daily_roulette", "daily_double"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (TaskItemData& t : player().TaskData.Tasks) t.Reset();
    for (const State& s : c.states) {
      Task(s.id).Count = s.count;
      Task(s.id).Rewarded = s.rewarded;
    }
    OpenTasks();
    EXPECT_EQ(Rows(), c.rows);
    CloseTasks();
  }
}

// Where a go button leads, by the task's window.
TEST_F(TaskViewTest, AGoButtonLeadsHomeToItsScreenOrStaysOnThisOne) {
  TableManager::RefreshTbl("Task", R"([
    {"taskId":"home","taskType":2,"tabType":2,"needCount":5,"sort":1,"window":""},
    {"taskId":"store","taskType":3,"tabType":2,"needCount":5,"sort":2,"window":"ui_store"},
    {"taskId":"sign","taskType":6,"tabType":2,"needCount":5,"sort":3,"window":"ui_sign"},
    {"taskId":"here","taskType":5,"tabType":2,"needCount":5,"sort":4,"window":"ui_task"},
    {"taskId":"charge","taskType":4,"tabType":2,"needCount":5,"sort":5,"window":"ui_charge"}
  ])");
  StartQuiet();
  struct Case {
    const char* id;
    const char* shown;  // the stacked screen afterwards
    Ids history;
  };
  const Case cases[] = {
      {"home", "", {}},
      {"store", "ui_store", {"ui_store"}},
      {"sign", "ui_sign", {"ui_sign"}},
      {"here", "ui_task", {"ui_task"}},
      {"charge", "", {}},  // not a screen of this scene: the task screen closes, the name is logged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    manager->ReturnHome();
    OpenTasks();
    Step(UIBase::PopSeconds + 0.1f);  // the panel has popped in
    ASSERT_TRUE(TapTab(1));
    ASSERT_TRUE(TapGo(c.id));
    Frame();
    EXPECT_EQ(Shown(), c.shown);
    if (Shown() == "ui_task") {  // not entered again: the panel does not pop a second time
      EXPECT_FLOAT_EQ(h_->Find(std::string(kScreen) + "/Panel")->localScale.x, 1.f);
      EXPECT_EQ(view().CurrentTab(), ETaskTabType::DailyTask);
    }
    Ids history;
    for (const UIManager::UICache& e : manager->History()) history.push_back(e._uiName);
    EXPECT_EQ(history, c.history);
  }
  EXPECT_TRUE(log_->Has("screen is not registered in the stacked layer: ui_charge"));
}

// A table update brings new tasks of the kind that a daily collection counts: the collection adds
// their entries to the record, which moves the entries the open rows show; the rows still mark
// and pay the task they show.
TEST_F(TaskViewTest, ACollectionThatAddsEntriesStillMarksAndPaysItsOwnTask) {
  StartQuiet();
  SignIn();
  OpenTasks();
  ASSERT_EQ(Look("daily_sign"), "collect");
  std::string tasks = R"([{"taskId":"daily_sign","taskType":6,"tabType":1,"needCount":1,"rewardType":1,
                           "rewardCount":100,"rewardIcon":"ui_icon_hb_1","sort":101})";
  for (int i = 0; i < 40; ++i)
    tasks += R"(,{"taskId":"new_)" + std::to_string(i) + R"(","taskType":1,"tabType":3,"needCount":9,"sort":)" +
             std::to_string(700 + i) + "}";
  TableManager::RefreshTbl("Task", tasks + "]");
  const TaskItemData* storage = player().TaskData.Tasks.data();
  const double money = player().Money;
  Collect("daily_sign");
  EXPECT_NE(player().TaskData.Tasks.data(), storage);
  EXPECT_EQ(CountOf("new_0"), 1);
  EXPECT_EQ(CountOf("new_39"), 1);
  EXPECT_TRUE(Entry("daily_sign")->Rewarded);
  EXPECT_TRUE(StoredTask("daily_sign").Rewarded);
  EXPECT_DOUBLE_EQ(player().Money, money + 100);
  EXPECT_EQ(Look("daily_sign"), "collected");
}

// A reward kind that pays nothing: the popup shows no icon, the task is collected all the same and
// that is kept.
TEST_F(TaskViewTest, ATaskWithAnUnpaidRewardKindIsCollectedAndKeptWithoutPaying) {
  TableManager::RefreshTbl("Task", R"([
    {"taskId":"box","taskType":2,"tabType":2,"needCount":1,"rewardType":3,"rewardCount":1,"rewardIcon":"ui_icon_box",
     "rewardName":"宝箱","desc":"升级农场1次","sort":1}
  ])");
  StartQuiet();
  LevelUpFarm(1, 1);
  OpenTasks();
  ASSERT_TRUE(TapTab(1));
  const double gold = player().Gold, money = player().Money;
  TapCollect("box");
  EXPECT_TRUE(log_->ExpectError("Error rewardType: 3"));
  EXPECT_EQ(reward->type(), static_cast<int32_t>(ERewardType::Unknow));
  Confirm();
  EXPECT_DOUBLE_EQ(player().Gold, gold);
  EXPECT_DOUBLE_EQ(player().Money, money);
  EXPECT_TRUE(StoredTask("box").Rewarded);
  EXPECT_EQ(Look("box"), "collected");
}

// Audit builds: no bonus tab, the other two work and pay gold from the audit table.
TEST_F(TaskViewTest, InAuditTheBonusTabIsHiddenAndTheOthersWork) {
  SDKManager::Instance()->SetInAudit(true);
  TableManager::Init();
  StartQuiet();
  LevelUpFarm(1, 5);
  OpenTasks();
  EXPECT_FALSE(h_->IsVisible(P("Tabs/BonusTab")));
  EXPECT_TRUE(h_->IsVisible(P("Tabs/DailyTab")));
  EXPECT_TRUE(h_->IsVisible(P("Tabs/ArchivementTab")));
  const double gold = player().Gold, money = player().Money;
  TapCollect("daily_farmup");
  EXPECT_EQ(reward->type(), 2);
  Confirm();
  EXPECT_DOUBLE_EQ(player().Gold, gold + 1000);
  EXPECT_DOUBLE_EQ(player().Money, money);
  ASSERT_TRUE(TapTab(1));
  EXPECT_EQ(Rows(), (Ids{"ach_farmup_1", "ach_sign_1", "ach_roulette_1", "ach_double_1"}));
  ASSERT_TRUE(TapTab(0));
  EXPECT_EQ(Rows().back(), "daily_farmup");
  EXPECT_FALSE(h_->IsVisible(P("Tabs/BonusTab")));
}

}  // namespace

// A reward popup asked for while one is on show opens after it, with its own closing action: every
// reward path ends, and a task's collection asked twice pays once.
TEST_F(TaskViewTest, ARewardPopupAskedWhileOneIsOnShowOpensAfterItAndACollectionPaysOnce) {
  StartQuiet();
  SignIn();
  OpenTasks();
  const double money = player().Money;
  TapCollect("daily_sign");
  Row("daily_sign")->OnClickReward();  // the same collection, reached a second way
  bool otherPaid = false;
  std::function<void()> other = [&otherPaid] { otherPaid = true; };
  RewardView::Show(ERewardType::Gold, 50, other);

  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
  EXPECT_DOUBLE_EQ(player().Money, money + 100);
  EXPECT_EQ(ShownTop(), "ui_reward");  // the second collection's turn
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
  EXPECT_DOUBLE_EQ(player().Money, money + 100);  // paid already
  EXPECT_EQ(h_->TextOf(Top("ui_reward") + "Num"), "50");
  EXPECT_FALSE(otherPaid);
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
  EXPECT_TRUE(otherPaid);
  EXPECT_EQ(ShownTop(), "");
  EXPECT_TRUE(StoredTask("daily_sign").Rewarded);
}

// The shipped rows' go buttons: each kind leads to where it is done (the farm-up rows to the farms).
TEST_F(TaskViewTest, EachShippedRowsGoButtonOpensTheScreenItsTaskIsDoneOn) {
  StartQuiet();
  struct Case {
    const char* id;
    int tab;
    const char* shown;     // the stacked screen afterwards
    const char* shownTop;  // the popup afterwards
  };
  const Case cases[] = {
      {"daily_sign", 0, "ui_sign", ""},
      {"daily_farmup", 0, "", ""},
      {"daily_roulette", 0, "ui_roulette", ""},
      {"daily_double", 0, "", "ui_doubleprofit"},
      {"daily_all", 0, "ui_task", ""},
      {"ach_farmup_1", 1, "", ""},
      {"ach_sign_1", 1, "ui_sign", ""},
      {"ach_roulette_1", 1, "ui_roulette", ""},
      {"ach_double_1", 1, "", "ui_doubleprofit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    manager->ReturnHome();
    if (manager->ShowingTopUi()) manager->CloseTopUI();
    OpenTasks();
    Step(UIBase::PopSeconds + 0.1f);
    ASSERT_TRUE(TapTab(c.tab));
    ASSERT_TRUE(TapGo(c.id));
    Frame();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(ShownTop(), c.shownTop);
  }
}
