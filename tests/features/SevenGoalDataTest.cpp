/*
 * Checks the seven-day goal record against a small goal table: which day it is, how progress and
 * status move, what a row shows and what collecting pays. Init dates the event from the current
 * clock and builds one goal for each table row. From then on NowDay derives the day from that
 * date, and it also stores LastDay and IsEnd as it goes. A goal's status runs from 0 (in progress)
 * through 1 (reached) to 2 (collected), and progress, table changes and Collect all work on that
 * one field.
 */
#include "features/SevenGoalData.h"

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "features/SevenGoalItemContent.h"
#include "foundation/TableManager.h"
#include "foundation/tables/SevenGoalTbl.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

// Type 2 is a level goal, 1 a video goal, 3 a farm goal and 5 a sign-in goal. Level and video
// goals appear on both day 1 and day 5, so the tests can tell what counts ahead of its day;
// "index" is the farm type a farm goal waits for.
constexpr const char* kGoals = R"([
  {"day":1,"type":2,"desc":"升到x级","icon":"i_lv","maxProgress":2,"score":10,"rewardType":2,"count":100},
  {"day":1,"type":1,"desc":"看x次视频","icon":"i_ad","maxProgress":2,"score":5,"rewardType":1,"count":300},
  {"day":2,"type":3,"desc":"解锁X号农场","icon":"i_farm","maxProgress":1,"score":10,"rewardType":1,"count":50,"index":2},
  {"day":5,"type":2,"desc":"升到x级","maxProgress":3,"score":20,"rewardType":2,"count":100},
  {"day":5,"type":1,"desc":"看x次视频","maxProgress":1,"score":20,"rewardType":2,"count":100},
  {"day":5,"type":5,"desc":"签到x次","maxProgress":2,"score":20,"rewardType":2,"count":100}
])";

class SevenGoalDataTest : public RecordTest {
 protected:
  // The tables have to be loaded before a test calls Init, which builds its goals and withdrawal
  // lines from them.
  void SetUp() override {
    RecordTest::SetUp();
    Load("SevenGoal", kGoals);
    Load("SevenGoalWithDrawItem", R"([{"id":7,"maxProgress":100},{"id":8,"maxProgress":200}])");
  }
};

TEST_F(SevenGoalDataTest, DaysCountCalendarDaysAndTheEventEndsOnTheEighth) {
  SetNow(2026, 3, 10, 23, 59, 0);
  SevenGoalData d;
  d.Init();
  EXPECT_EQ(d.StartTime, "2026-03-10");
  EXPECT_EQ(d.NowDay(), 1);
  // One minute is left of the first day, then six whole days follow up to midnight at the start of
  // 17 March.
  EXPECT_EQ(d.CountDownTime(), 6 * 86400 + 60);

  // Only two minutes have passed, but the date has changed, so it is day 2. Counting spans of 24
  // hours would still give day 1.
  SetNow(2026, 3, 11, 0, 1, 0);
  EXPECT_EQ(d.NowDay(), 2);
  EXPECT_EQ(d.LastDay, 2);
  SetNow(2026, 3, 16, 23, 59, 59);
  EXPECT_EQ(d.NowDay(), 7);
  EXPECT_EQ(d.CountDownTime(), 1);
  EXPECT_FALSE(d.IsEnd);

  SetNow(2026, 3, 17, 0, 0, 0);
  // NowDay answers -1 once the event is over and sets IsEnd in the same call, so it is asked
  // before the flag is read.
  EXPECT_EQ(d.NowDay(), -1);
  EXPECT_TRUE(d.IsEnd);
  EXPECT_EQ(d.CountDownTime(), 0);

  // Once over, nothing moves any more, not even after a table change.
  const auto before = nlohmann::ordered_json(d).dump();
  d.AddTaskProgress(SevenGoalType::MaxLevel, 5);
  d.AddTaskProgress(SevenGoalType::FarmLock, 1, 2);
  d.CheckTask();
  EXPECT_EQ(nlohmann::ordered_json(d).dump(), before);
}

TEST_F(SevenGoalDataTest, InitBuildsGoalsAndWithdrawalLines) {
  SevenGoalData d;
  d.Init();
  ASSERT_EQ(d.Goals.size(), 6u);
  EXPECT_EQ(d.LastDay, 1);
  EXPECT_EQ(d.CurrentProgress, 0);
  ASSERT_EQ(d.WithDraws.size(), 2u);
  EXPECT_EQ(d.WithDraws[1].Id, 8);
  EXPECT_EQ(d.WithDraws[1].Status, 0);
  EXPECT_NE(d.GetWithDrawInfo(7), nullptr);
  EXPECT_EQ(d.GetWithDrawInfo(9), nullptr);
  // Creating the record counts level 1 for every level goal, on every day.
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::MaxLevel, 1), 1);
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::MaxLevel, 5), 1);
  // The record's lookup takes the type first and then the day; the table's
  // GetSevenGoalItemByDayType takes the day first.
  EXPECT_EQ(d.GetByDayType(3, 2)->index, 2);
}

TEST_F(SevenGoalDataTest, FutureDaysCountOnlyLevelAndSignGoals) {
  SevenGoalData d;
  d.Init();
  // Init has already counted level 1, so one more level makes 2.
  d.AddTaskProgress(SevenGoalType::MaxLevel, 1);
  d.AddTaskProgress(SevenGoalType::Ad, 1);
  d.AddTaskProgress(SevenGoalType::Sign, 1);
  EXPECT_EQ(d.GetByDayType(SevenGoalType::MaxLevel, 1)->Status, 1);  // 2 of 2
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::MaxLevel, 5), 2);       // already counts on day 1
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::Ad, 1), 1);
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::Ad, 5), 0);  // videos before day 5 do not count
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::Sign, 5), 1);

  // Four days on is day 5, when that day's video goal begins to count.
  eng::Clock::Advance(std::chrono::hours(24 * 4));
  d.AddTaskProgress(SevenGoalType::Ad, 1);
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::Ad, 5), 1);
  EXPECT_EQ(d.GetByDayType(SevenGoalType::Ad, 5)->Status, 1);
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::Ad, 1), 2);  // progress is not capped

  // Farm goals match the farm type, on any day.
  d.AddTaskProgress(SevenGoalType::FarmLock, 1, 3);
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::FarmLock, 2), 0);
  d.AddTaskProgress(SevenGoalType::Ad, 1, 2);  // the farm form counts farm goals only
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::FarmLock, 2), 0);
  EXPECT_EQ(d.GetTaskProgress(SevenGoalType::Ad, 5), 1);
  d.AddTaskProgress(SevenGoalType::FarmLock, 1, 2);
  EXPECT_EQ(d.GetByDayType(SevenGoalType::FarmLock, 2)->Status, 1);
}

TEST_F(SevenGoalDataTest, TableChangesMoveStatusesAtTheNextStart) {
  SevenGoalData d;
  d.Init();
  d.AddTaskProgress(SevenGoalType::MaxLevel, 1);     // day 1 level goal reached (2/2), day 5 at 2/3
  d.GetByDayType(SevenGoalType::Ad, 1)->Status = 2;  // collected
  d.GetByDayType(SevenGoalType::Ad, 1)->CurrentProgress = 2;
  // The fields are day, type, current progress, target, status and farm index.
  d.Goals.push_back({4, 4, 0, 1, 0, 0});  // a goal whose record left the table

  TableManager::Clear();
  Load("SevenGoal", R"([
    {"day":1,"type":2,"maxProgress":4},
    {"day":1,"type":1,"maxProgress":6},
    {"day":2,"type":3,"maxProgress":1,"index":2},
    {"day":5,"type":2,"maxProgress":2},
    {"day":6,"type":1,"maxProgress":1}
  ])");
  // CheckTask matches goals to rows by day and type, then judges the status again from the new
  // target: 2 of 4 falls back to 0, while 2 of 2 becomes 1. A collected goal keeps its status and
  // has its progress set to the new target, here 6.
  d.CheckTask();
  EXPECT_EQ(d.GetByDayType(SevenGoalType::MaxLevel, 1)->Status, 0);  // target raised: back in progress
  EXPECT_EQ(d.GetByDayType(SevenGoalType::MaxLevel, 1)->MaxProgress, 4);
  EXPECT_EQ(d.GetByDayType(SevenGoalType::Ad, 1)->Status, 2);  // collected stays collected
  EXPECT_EQ(d.GetByDayType(SevenGoalType::Ad, 1)->CurrentProgress, 6);
  EXPECT_EQ(d.GetByDayType(SevenGoalType::MaxLevel, 5)->Status, 1);  // target lowered: reached
  EXPECT_NE(d.GetByDayType(SevenGoalType::Ad, 6), nullptr);          // new record: new goal
  EXPECT_EQ(d.GetByDayType(SevenGoalType::Ad, 5), nullptr);          // removed records: goals gone
  EXPECT_EQ(d.GetByDayType(SevenGoalType::Sign, 5), nullptr);
  EXPECT_EQ(d.GetByDayType(4, 4), nullptr);
  // Six goals and the added one make seven; three lose their rows and one new row comes in.
  EXPECT_EQ(d.Goals.size(), 5u);
}

TEST_F(SevenGoalDataTest, UnreadableStartDateRestartsTheEventToday) {
  SevenGoalData d;  // e.g. a record saved before the event existed
  // Init was not called, so there is no start date to read. NowDay logs that, stores today's date
  // and answers as on the first day.
  EXPECT_EQ(d.NowDay(), 1);
  EXPECT_TRUE(log.ExpectErrorContaining("seven-day start date unreadable"));
  EXPECT_EQ(d.StartTime, "2026-03-10");
}

TEST_F(SevenGoalDataTest, RowModelsShowProgressAndSortByStatus) {
  const auto* tbl = TableManager::GetTable<SevenGoalTbl>();
  const SevenGoalConfig& level = *tbl->GetSevenGoalItemByDayType(1, 2);
  const SevenGoalConfig& farm = *tbl->GetSevenGoalItemByDayType(2, 3);

  // Progress 5 against a target of 2, to show that the row model caps what it displays.
  const SevenGoalItemData over{1, 2, 5, 2, 1, 0};
  const SevenGoalItemContent a = SevenGoalItemContent::Build(&over, level);
  EXPECT_EQ(a.desc, "升到2级(2/2)");  // shown progress never above the target
  EXPECT_EQ(a.currentProgress, 2);
  // Reached goals sort first (1), then those in progress (2), and collected ones last (3).
  EXPECT_EQ(a.sort, 1);
  EXPECT_EQ(a.goal, 10);
  EXPECT_EQ(a.money, 100.0f);
  EXPECT_EQ(a.rewardtype, 2);
  EXPECT_EQ(a.icon, "i_lv");
  EXPECT_EQ(a.rewardname, "");

  const SevenGoalItemData farmGoal{2, 3, 0, 1, 0, 2};
  const SevenGoalItemContent b = SevenGoalItemContent::Build(&farmGoal, farm);
  // A farm goal puts the farm index in place of X, not its target of 1.
  EXPECT_EQ(b.desc, "解锁2号农场");
  EXPECT_EQ(b.sort, 2);

  const SevenGoalItemData collected{1, 2, 2, 2, 2, 0};
  EXPECT_EQ(SevenGoalItemContent::Build(&collected, level).sort, 3);
  // A row without a stored goal is shown as in progress.
  EXPECT_EQ(SevenGoalItemContent::Build(nullptr, level).status, 0);
}

TEST_F(SevenGoalDataTest, CollectPaysAReachedGoalOnceAndNothingOnceTheEventIsOver) {
  using Collected = SevenGoalData::Collected;
  struct Case {
    const char* what;
    int32_t type;  // of day 1: 2 pays 100 gold, 1 pays 300 money
    int32_t status;
    // Day 1 is 10 March, so day 3 is the 12th and day 8 the 17th, the first day after the event.
    int dayOfEvent;
    Collected result;
    double money, gold;
    int32_t progress, statusAfter;
  };
  const Case cases[] = {
      {"gold", 2, 1, 1, Collected::Paid, 0, 100, 10, 2},
      {"money", 1, 1, 3, Collected::Paid, 300, 0, 5, 2},
      {"not reached", 2, 0, 1, Collected::NotDue, 0, 0, 0, 0},
      {"collected already", 2, 2, 1, Collected::NotDue, 0, 0, 0, 2},
      {"the event is over", 2, 1, 8, Collected::EventOver, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetNow(2026, 3, 10, 12, 0, 0);
    PlayerData player;
    player.SevenGoalDatas.Init();
    const SevenGoalConfig* record = TableManager::GetTable<SevenGoalTbl>()->GetSevenGoalItemByDayType(1, c.type);
    ASSERT_NE(record, nullptr);
    // The status is set directly, without progress, so each case tests Collect alone.
    player.SevenGoalDatas.GetOrAddGoal(*record).Status = c.status;
    SetNow(2026, 3, 9 + c.dayOfEvent, 12, 0, 0);
    EXPECT_EQ(SevenGoalData::Collect(player, *record), c.result);
    EXPECT_DOUBLE_EQ(player.Money, c.money);
    EXPECT_DOUBLE_EQ(player.Gold, c.gold);
    // A paid goal adds its score to the event's progress, 10 for the level goal and 5 for the
    // video goal; a refusal adds nothing.
    EXPECT_EQ(player.SevenGoalDatas.CurrentProgress, c.progress);
    EXPECT_EQ(player.SevenGoalDatas.GetByDayType(c.type, 1)->Status, c.statusAfter);
  }
}

}  // namespace
