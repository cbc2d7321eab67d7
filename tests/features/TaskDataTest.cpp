/*
 * Exercises the task record on its own, with no screen: counts arrive by task type, entries appear
 * as they are asked for, and the daily reset and collection then change them. Counts and rewarded
 * flags live in the record, while targets, tabs and rewards come from the task table, so the table
 * has to be loaded before anything is counted.
 */
#include "features/TaskData.h"

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "foundation/TableManager.h"
#include "foundation/tables/TaskTbl.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

// A chain of farm-upgrade achievements (A then B), a daily farm-upgrade task, and a daily task that
// counts the collection of other daily tasks.
constexpr const char* kTasks = R"([
  {"taskId":"A","preTaskId":"","taskType":2,"tabType":2,"needCount":5,"sort":1},
  {"taskId":"B","preTaskId":"A","taskType":2,"tabType":2,"needCount":20,"sort":2},
  {"taskId":"D","taskType":2,"tabType":1,"needCount":3,"sort":1},
  {"taskId":"DD","taskType":1,"tabType":1,"needCount":2,"sort":2},
  {"taskId":"R","taskType":5,"tabType":3,"needCount":4,"sort":1}
])";

// Finished tasks of each reward type, daily and not, and a daily task that counts collections.
constexpr const char* kRewardTasks = R"([
  {"taskId":"M","taskType":2,"tabType":2,"needCount":1,"sort":1,"rewardType":1,"rewardCount":30},
  {"taskId":"G","taskType":2,"tabType":1,"needCount":1,"sort":2,"rewardType":2,"rewardCount":40},
  {"taskId":"X","taskType":2,"tabType":2,"needCount":1,"sort":3,"rewardType":3,"rewardCount":50},
  {"taskId":"DD","taskType":1,"tabType":1,"needCount":5,"sort":4}
])";

class TaskDataTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    Load("Task", kTasks);
  }
  // googletest builds a new fixture for each test, so this record starts empty every time.
  TaskData data;
};

// Ten single farm-ups reach A, B and D alike: A stops at 5 and D at 3, while B takes all ten
// towards its 20. R has another type and stays at 0.
TEST_F(TaskDataTest, CountingStopsAtTheTargetAndCountsWholeChains) {
  for (int i = 0; i < 10; ++i) data.AddTaskCount(ETaskType::FarmUp, 1);
  EXPECT_EQ(data.GetTask("A")->Count, 5);
  EXPECT_TRUE(data.GetTask("A")->Finished());
  EXPECT_EQ(data.GetTask("B")->Count, 10);  // counts before its predecessor is collected
  EXPECT_FALSE(data.GetTask("B")->Finished());
  EXPECT_EQ(data.GetTask("D")->Count, 3);
  EXPECT_EQ(data.GetTask("R")->Count, 0);

  // B would come to 10 + 15 = 25 and is held at 20.
  data.AddTaskCount(ETaskType::FarmUp, 15);
  EXPECT_EQ(data.GetTask("B")->Count, 20);
  data.AddTaskCount(ETaskType::Roulette, 3);
  data.SetTaskCount(ETaskType::Roulette, 9);
  EXPECT_EQ(data.GetTask("R")->Count, 4);
  data.SetTaskCount(ETaskType::Roulette, 1);  // a finished task is left alone
  EXPECT_EQ(data.GetTask("R")->Count, 4);
}

TEST_F(TaskDataTest, EntriesAreCreatedOnceAndKeptWhenTheirTaskLeavesTheTable) {
  EXPECT_TRUE(data.Tasks.empty());
  TaskItemData* a = data.GetTask("A");
  EXPECT_EQ(a->Count, 0);
  EXPECT_FALSE(a->Rewarded);
  EXPECT_EQ(data.GetTask("A"), a);
  EXPECT_EQ(data.Tasks.size(), 1u);

  // A new entry can move the list's storage, so the pointer a is not used from here on.
  TaskItemData* gone = data.GetTask("retired");
  gone->Count = 7;
  EXPECT_EQ(gone->Config(), nullptr);
  EXPECT_FALSE(gone->Finished());
  // The reset also meets an entry with no table record, which has no daily tab to match and keeps
  // its 7.
  data.ResetDailyTask();
  EXPECT_EQ(data.GetTask("retired")->Count, 7);
  // ordered_json writes keys in insertion order, which lets the stored text be compared exactly.
  const TaskData back = nlohmann::ordered_json::parse(nlohmann::ordered_json(data).dump()).get<TaskData>();
  EXPECT_EQ(nlohmann::ordered_json(back).dump(),
            R"({"Tasks":[{"TaskId":"A","Count":0,"Rewarded":false},{"TaskId":"retired","Count":7,"Rewarded":false}]})");
}

TEST_F(TaskDataTest, AnEntryKeepsItsRecordWhenAnUpdateReplacesTheTable) {
  TaskItemData* a = data.GetTask("A");
  ASSERT_NE(a->Config(), nullptr);
  TableManager::RefreshTbl("Task", R"([{"taskId":"A","taskType":2,"tabType":2,"needCount":50,"sort":1},
                                       {"taskId":"N","taskType":2,"tabType":2,"needCount":1,"sort":2}])");
  ASSERT_NE(a->Config(), nullptr);  // the replaced table is retired, so the record it found stays readable
  EXPECT_EQ(a->Config()->needCount, 5);
  // A finishes at 5 by the record it already holds, although the new table asks for 50. Counting
  // also adds N's entry, so A is looked up afresh.
  data.AddTaskCount(ETaskType::FarmUp, 5);
  EXPECT_TRUE(data.GetTask("A")->Finished());
  EXPECT_EQ(data.GetTask("N")->Config()->needCount, 1);  // entries looked up later see the update
}

TEST_F(TaskDataTest, DailyResetTouchesOnlyTheDailyTab) {
  data.AddTaskCount(ETaskType::FarmUp, 5);
  data.AddTaskCount(ETaskType::DailyTask, 1);
  // The flags are set by hand, not through Collect, so DD's count stays at 1 until the reset.
  data.GetTask("D")->Rewarded = true;
  data.GetTask("A")->Rewarded = true;
  data.ResetDailyTask();
  EXPECT_EQ(data.GetTask("D")->Count, 0);
  EXPECT_FALSE(data.GetTask("D")->Rewarded);
  EXPECT_EQ(data.GetTask("DD")->Count, 0);
  EXPECT_EQ(data.GetTask("A")->Count, 5);
  EXPECT_TRUE(data.GetTask("A")->Rewarded);
  EXPECT_EQ(data.GetTask("B")->Count, 5);
}

TEST_F(TaskDataTest, CollectPaysAFinishedTaskOnceByItsRewardType) {
  TableManager::Clear();
  Load("Task", kRewardTasks);
  struct Case {
    const char* task;
    double money, gold;
    int32_t dailyCollections;
  };
  // M adds 30 to 100 money; G adds 40 to 50 gold and, being daily, raises DD by one; X is
  // collected but leaves both balances alone.
  for (const Case c : {Case{"M", 130, 50, 0}, Case{"G", 100, 90, 1}, Case{"X", 100, 50, 0}}) {
    SCOPED_TRACE(c.task);
    PlayerData player;
    player.Money = 100;
    player.Gold = 50;
    // One farm-up finishes M, G and X together, so the balances also show that only the named task
    // is paid.
    player.TaskData.AddTaskCount(ETaskType::FarmUp, 1);
    EXPECT_TRUE(TaskData::Collect(player, c.task));
    EXPECT_TRUE(player.TaskData.GetTask(c.task)->Rewarded) << "collected also when nothing was paid";
    EXPECT_FALSE(TaskData::Collect(player, c.task)) << "a second collection finds it paid";
    // Checked after the refused second collection, so these totals and DD's count cover both
    // calls.
    EXPECT_DOUBLE_EQ(player.Money, c.money);
    EXPECT_DOUBLE_EQ(player.Gold, c.gold);
    EXPECT_EQ(player.TaskData.GetTask("DD")->Count, c.dailyCollections);
  }
  PlayerData player;
  EXPECT_FALSE(TaskData::Collect(player, "gone")) << "a task that left the table pays nothing";
}

}  // namespace
