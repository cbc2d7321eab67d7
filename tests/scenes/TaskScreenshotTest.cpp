// Screenshots of the task screen over the main scene, on each tab, with a mid-week player's tasks:
// some to collect, some under way, some collected; in a normal and an audit build.
#include <gtest/gtest.h>

#include <string>

#include "features/TaskData.h"
#include "foundation/tables/TaskTbl.h"
#include "services/SDKManager.h"
#include "tests/support/TaskWorld.h"
#include "tests/support/Png.h"

using testing_support::Png;
using testing_support::Rgba;
using testing_support::TaskWorld;

namespace {

class TaskScreenshotTest : public TaskWorld {
 protected:
  void MidWeek() {
    OpenFarms(2);
    farm(1).aniNum = 2;
    farm(2).aniNum = 1;
    player().Gold = 56780;
    TaskData& t = player().TaskData;
    t.AddTaskCount(ETaskType::FarmUp, 12);
    t.AddTaskCount(ETaskType::Roulette, 3);
    t.AddTaskCount(ETaskType::DoubleProfit, 1);
    t.AddTaskCount(ETaskType::TotalSign, 3);
    t.AddTaskCount(ETaskType::DailyTask, 2);
    t.GetTask("daily_farmup")->Rewarded = true;
    t.GetTask("ach_farmup_1")->Rewarded = true;
    dm_->SavePlayerData();
    BuildWithPopups(1.0f);
    OpenTasks();
  }
  // Shoots the screen on the tab, its pop-in done; checks the dimmed farm and the selected tab.
  void Shoot(const std::string& name, int tab) {
    ASSERT_TRUE(TapTab(tab));
    Step(0.5f);
    const std::string path = h_->Screenshot(name, 450, 800);
    ASSERT_FALSE(path.empty());
    Png png(path);
    ASSERT_TRUE(png.ok());
    const Rgba corner = png.AtDesign(-350, -620);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 110) << name << ": the farm is dimmed behind the screen";
    const eng::Vec2 at = eng::Affine::World(view().Tabs[tab]->node()).Apply({0, -20});
    const Rgba selected = png.AtDesign(at.x, at.y);
    EXPECT_GT(selected.r, 200) << name << ": the selected tab is gold";
    EXPECT_GT(selected.g, 150) << name;
    EXPECT_LT(selected.b, 120) << name;
  }
};

TEST_F(TaskScreenshotTest, EachTab) {
  MidWeek();
  Shoot("ui_task.daily", 0);
  EXPECT_EQ(Look("daily_roulette"), "collect");
  EXPECT_EQ(Look("daily_farmup"), "collected");
  Shoot("ui_task.archivement", 1);
  EXPECT_EQ(Rows().at(1), "ach_farmup_2");
  Shoot("ui_task.bonus", 2);
  // Late in the chains, with the longest texts of the table.
  for (const char* id :
       {"ach_double_1", "ach_double_2", "ach_double_3", "bonus_daily_1", "bonus_daily_2", "bonus_daily_3"}) {
    TaskItemData& t = Task(id);
    t.Count = t.Config()->needCount;
    t.Rewarded = true;
  }
  Task("ach_double_4").Count = 64;
  Task("bonus_daily_4").Count = 100;
  Shoot("ui_task.archivement.late", 1);
  EXPECT_EQ(Rows().back(), "ach_double_4");
  Shoot("ui_task.bonus.late", 2);
  EXPECT_EQ(Look("bonus_daily_4"), "collect");
  // Collecting on the daily tab: the reward popup over the list.
  ASSERT_TRUE(TapTab(0));
  TapCollect("daily_roulette");
  WaitFeedAd();
  ASSERT_FALSE(h_->Screenshot("ui_task.reward", 450, 800).empty());
}

TEST_F(TaskScreenshotTest, EachTabInAudit) {
  SDKManager::Instance()->SetInAudit(true);
  TableManager::Init();
  MidWeek();
  Shoot("ui_task.audit.daily", 0);
  Shoot("ui_task.audit.archivement", 1);
  EXPECT_FALSE(h_->IsVisible(P("Tabs/BonusTab")));
}

}  // namespace
