#include "data/PlayerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>

#include "features/ETaskType.h"
#include "tests/data/PlayerRecordKeys.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

// text = prefix followed by decimal digits only; answers the number (-1 when it does not match).
long NumberAfter(const std::string& text, const std::string& prefix) {
  if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) return -1;
  const std::string digits = text.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return -1;
  return std::stol(digits);
}

bool IsLowerHex(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

class PlayerDataTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    LoadFarmTables();
    Load("SevenGoal", R"([
      {"day":1,"type":2,"desc":"升到x级","maxProgress":2,"score":10,"rewardType":2,"count":100},
      {"day":2,"type":3,"desc":"解锁X号农场","maxProgress":1,"score":10,"rewardType":1,"count":50,"index":2}
    ])");
    Load("SevenGoalWithDrawItem", R"([{"id":1,"maxProgress":100,"amount":1,"actualAmount":1}])");
    Load("Task", R"([
      {"taskId":"d1","taskType":3,"tabType":1,"needCount":2,"sort":1},
      {"taskId":"a1","taskType":3,"tabType":2,"needCount":5,"sort":1}
    ])");
  }

  static PlayerData NewPlayer() {
    PlayerData p = PlayerData::CreatePlayerData();
    p.Init();
    return p;
  }
};

TEST_F(PlayerDataTest, NewPlayerHasTheStartingValues) {
  const PlayerData p = NewPlayer();
  EXPECT_TRUE(p.IsNewPlayer);
  EXPECT_EQ(p.PlayerLevel, 1);
  EXPECT_EQ(p.Gold, 800);  // setting "InitMoney"
  EXPECT_EQ(p.Money, 0);
  EXPECT_EQ(p.DailyGoldCount, 40);
  EXPECT_EQ(p.storeData.lv, 1);
  EXPECT_TRUE(p.InGuide);
  EXPECT_EQ(p.GuideStep, 1);
  EXPECT_EQ(p.LoginDateTime, "2026-03-10 12:00:00");
  EXPECT_EQ(p.EndTime, 0);
  const long nick = NumberAfter(p.NickName, "游客");
  EXPECT_GE(nick, 10000);
  EXPECT_LT(nick, 99999);
  const long id = NumberAfter(p.Id, "");
  EXPECT_GE(id, 100000000);
  EXPECT_LT(id, 999999999);
  const long head = NumberAfter(p.HeadName, "icon_head_");
  EXPECT_GE(head, 1);
  EXPECT_LT(head, 16);
  EXPECT_EQ(p.GUID.size(), 32u);
  EXPECT_TRUE(IsLowerHex(p.GUID));
  EXPECT_NE(PlayerData::CreatePlayerData().GUID, p.GUID);

  // Normal mode: only the first farm is open; every farm kind of the table is there.
  ASSERT_EQ(p.farms.size(), 3u);
  for (const FarmData& f : p.farms) {
    EXPECT_EQ(f.isActive, f.type == 1) << f.type;
    EXPECT_EQ(f.lv, 1);
    EXPECT_EQ(f.aniNum + f.aniStar + f.star, 0);
    EXPECT_EQ(f.activeTime, 0);
  }
  // The seven-day event starts today with the creation counted as reaching level 1.
  EXPECT_EQ(p.SevenGoalDatas.StartTime, "2026-03-10");
  EXPECT_EQ(p.SevenGoalDatas.GetTaskProgress(2, 1), 1);
  ASSERT_EQ(p.SevenGoalDatas.WithDraws.size(), 1u);
  EXPECT_EQ(p.SevenGoalDatas.WithDraws[0].Id, 1);
  EXPECT_EQ(p.SignData.SignCount, 0);
  EXPECT_TRUE(p.WithDrawData.WithDrawList.empty());
  EXPECT_EQ(p.RouletteData.Hours, (std::vector<int32_t>{0, 12, 18}));
  EXPECT_EQ(p.RouletteData.LastResetHour, 12);
}

TEST_F(PlayerDataTest, NewPlayerInAuditHasEveryFarmOpen) {
  EnterAudit();
  const PlayerData p = NewPlayer();
  ASSERT_EQ(p.farms.size(), 3u);
  for (const FarmData& f : p.farms) EXPECT_TRUE(f.isActive) << f.type;
}

TEST_F(PlayerDataTest, FarmKindsStopAtTheFirstGap) {
  TableManager::Clear();
  Load("FarmActive", R"([{"farmType":1},{"farmType":2},{"farmType":4}])");
  PlayerData p;
  p.initFarm();
  ASSERT_EQ(p.farms.size(), 2u);
  EXPECT_EQ(p.farms[1].type, 2);
}

TEST_F(PlayerDataTest, SavedFormKeepsDeclarationOrderAndReadsOldRecords) {
  const PlayerData p = NewPlayer();
  const nlohmann::ordered_json j = p;
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, testing_support::PlayerRecordKeys());
  EXPECT_EQ(j["farms"][0].dump(),
            R"({"type":1,"isActive":true,"lv":1,"star":0,"aniNum":0,"aniStar":0,"activeTime":0})");

  // Round trip.
  const PlayerData back = nlohmann::ordered_json::parse(j.dump()).get<PlayerData>();
  EXPECT_EQ(nlohmann::ordered_json(back).dump(), j.dump());

  // A record of an earlier version: absent keys keep their zero values, unknown keys are ignored.
  const PlayerData old =
      nlohmann::ordered_json::parse(R"({"Gold":12.5,"Retired":7,"farms":[{"type":1}]})").get<PlayerData>();
  EXPECT_EQ(old.Gold, 12.5f);
  EXPECT_EQ(old.PlayerLevel, 1);
  ASSERT_EQ(old.farms.size(), 1u);
  EXPECT_EQ(old.farms[0].lv, 1);

  // A damaged value is not half-read.
  EXPECT_THROW(nlohmann::ordered_json::parse(R"({"Gold":"lots"})").get<PlayerData>(), nlohmann::json::type_error);
}

TEST_F(PlayerDataTest, DailyRefreshRunsOnceOnTheFirstStartOfADay) {
  SetNow(2026, 3, 10, 23, 59, 0);
  PlayerData p = NewPlayer();
  p.TodayOnlineTime = 300;
  p.DailyAdCoin = 12;
  p.OfflineIncomDoubleCount = 2;
  p.DoubleProfitCount = 3;
  p.DailyGoldCount = 1;
  p.SignData.SignCount = 9;
  p.TaskData.AddTaskCount(ETaskType::DoubleProfit, 2);  // daily d1 finished, achievement a1 at 2
  p.DailyRefresh();                                     // same day: nothing resets
  EXPECT_EQ(p.loginNum, 0);
  EXPECT_EQ(p.DailyAdCoin, 12);

  SetNow(2026, 3, 11, 0, 0, 1);
  p.DailyRefresh();
  EXPECT_EQ(p.loginNum, 1);
  EXPECT_EQ(p.TodayOnlineTime, 0);
  EXPECT_EQ(p.LoginDateTime, "2026-03-11 00:00:01");
  EXPECT_EQ(p.DailyAdCoin, 0);
  EXPECT_EQ(p.OfflineIncomDoubleCount, 0);
  EXPECT_EQ(p.DoubleProfitCount, 0);
  EXPECT_EQ(p.DailyGoldCount, 40);
  EXPECT_EQ(p.SignData.SignCount, 9);  // not the 1st of a month
  EXPECT_EQ(p.TaskData.GetTask("d1")->Count, 0);
  EXPECT_EQ(p.TaskData.GetTask("a1")->Count, 2);
  EXPECT_EQ(p.SevenGoalDatas.LastDay, 2);

  SetNow(2026, 3, 11, 18, 0, 0);
  p.DailyRefresh();
  EXPECT_EQ(p.loginNum, 1);

  // The first start on the 1st of a month starts the sign-in calendar again.
  SetNow(2026, 4, 1, 8, 0, 0);
  p.DailyRefresh();
  EXPECT_EQ(p.loginNum, 2);
  EXPECT_EQ(p.SignData.SignCount, 0);
}

TEST_F(PlayerDataTest, UnreadableLoginTimeStartsANewDayInsteadOfFailing) {
  PlayerData p = NewPlayer();
  p.LoginDateTime = "10/03/2026";
  p.DailyRefresh();
  EXPECT_TRUE(log.ExpectErrorContaining("LoginDateTime unreadable"));
  EXPECT_EQ(p.loginNum, 1);
  EXPECT_EQ(p.LoginDateTime, "2026-03-10 12:00:00");
}

TEST_F(PlayerDataTest, ActivationEndedWhileClosedCompletesAtLoadAndCountsForTheFarmGoal) {
  PlayerData p = NewPlayer();
  p.FarmEnterActive(2);
  EXPECT_EQ(p.Gold, 300);
  EXPECT_EQ(p.GetFarmData(2)->activeTime, Now() + 120 * kSec);
  p.DailyRefresh();
  EXPECT_FALSE(p.GetFarmData(2)->isActive);  // still waiting

  eng::Clock::Advance(std::chrono::seconds(120));
  p.DailyRefresh();
  EXPECT_TRUE(p.GetFarmData(2)->isActive);
  EXPECT_FALSE(p.GetFarmData(3)->isActive);              // never started
  EXPECT_EQ(p.SevenGoalDatas.GetTaskProgress(3, 2), 1);  // the goal of farm 2 counts it, once
  p.DailyRefresh();
  EXPECT_EQ(p.SevenGoalDatas.GetTaskProgress(3, 2), 1);

  p.FarmActive(3);
  EXPECT_TRUE(p.GetFarmData(3)->isActive);

  // Operations on a farm kind the record does not hold do nothing.
  p.FarmEnterActive(9);
  p.FarmUp(9);
  p.FarmStarUp(9);
  p.FarmActive(9);
  EXPECT_EQ(p.Gold, 300);
  EXPECT_EQ(p.GetFarmData(9), nullptr);
}

TEST_F(PlayerDataTest, DoubleProfitStacksUpToSixtyMinutesAhead) {
  PlayerData p = NewPlayer();
  EXPECT_LT(p.DoubleProfitTimeLeft(), 0);  // never granted
  EXPECT_FALSE(p.hasDoubleProfit());

  struct Case {
    const char* name;
    int64_t endFromNow;  // seconds; the previous end relative to now
    int64_t expectedLeft;
  };
  const Case cases[] = {
      {"never granted", -1'000'000'000, 600},
      {"running, 5 minutes left", 300, 900},
      {"running, 55 minutes left", 55 * 60, 60 * 60},
      {"ended yesterday", -86400, 600},
      {"less than a second left", 0, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.DoubleProfitTime = Now() + c.endFromNow * kSec;
    p.AddDoubleProfit();
    EXPECT_EQ(p.DoubleProfitTime, Now() + c.expectedLeft * kSec);
    EXPECT_EQ(p.DoubleProfitTimeLeft(), c.expectedLeft);
    EXPECT_TRUE(p.hasDoubleProfit());
  }
  EXPECT_EQ(p.DoubleProfitCount, 5);
  EXPECT_EQ(p.TaskData.GetTask("a1")->Count, 5);  // each grant counts a double-profit task
  EXPECT_EQ(p.TaskData.GetTask("d1")->Count, 2);  // capped at its target

  eng::Clock::Advance(std::chrono::seconds(600));
  EXPECT_EQ(p.DoubleProfitTimeLeft(), 0);
  EXPECT_FALSE(p.hasDoubleProfit());
}

// A damaged record's end at either end of the tick range: read as long past or far ahead, never
// wrapped around, and a grant still lands within the sixty minutes.
TEST_F(PlayerDataTest, DoubleProfitEndsAtTheEdgesOfTheTickRange) {
  struct Case {
    const char* name;
    int64_t end;
    bool running;
    int64_t expectedLeftAfterGrant;
  };
  const Case cases[] = {
      {"far ahead", std::numeric_limits<int64_t>::max(), true, 60 * 60},
      {"just short of the far end", std::numeric_limits<int64_t>::max() - 5 * kSec, true, 60 * 60},
      {"long past", std::numeric_limits<int64_t>::min(), false, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData p = NewPlayer();
    p.DoubleProfitTime = c.end;
    EXPECT_EQ(p.hasDoubleProfit(), c.running);
    EXPECT_EQ(p.DoubleProfitTimeLeft() > 0, c.running);
    p.AddDoubleProfit();
    EXPECT_EQ(p.DoubleProfitTime, Now() + c.expectedLeftAfterGrant * kSec);
  }
}

// A clock set back neither stretches a running grant nor freezes it: the time left is counted from
// the latest instant seen, which moves on with the frames while the clock reads earlier.
TEST_F(PlayerDataTest, DoubleProfitLeftNeverExceedsTheGrantWhenTheClockIsSetBack) {
  const auto frames = [](PlayerData& p, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) p.UpdateTime(1.0f / 60);
  };
  PlayerData p = NewPlayer();
  p.SeeNow();
  p.AddDoubleProfit();
  ASSERT_EQ(p.DoubleProfitTimeLeft(), 600);
  const int64_t seen = Now();

  eng::Clock::SetNow(eng::Clock::Now() - std::chrono::hours(24));
  EXPECT_EQ(p.Present(), seen);
  EXPECT_EQ(p.DoubleProfitTimeLeft(), 600);
  frames(p, 60);  // a minute of play with the clock a day behind
  EXPECT_NEAR(p.DoubleProfitTimeLeft(), 540, 1);
  EXPECT_NEAR(static_cast<double>(p.LatestTime - seen) / kSec, 60, 0.1);
  p.AddDoubleProfit();  // a grant meanwhile stacks on what is left, within the sixty minutes
  EXPECT_NEAR(p.DoubleProfitTimeLeft(), 1140, 1);

  // The clock put right again, a second past the present: the grant runs on from where it was.
  eng::Clock::SetNow(eng::Clock::Now() + std::chrono::hours(24) + std::chrono::seconds(61));
  frames(p, 1);
  EXPECT_EQ(p.LatestTime, Now());
  EXPECT_NEAR(p.DoubleProfitTimeLeft(), 1139, 1);
}

TEST_F(PlayerDataTest, CurrenciesAndCounters) {
  PlayerData p = NewPlayer();
  EXPECT_EQ(p.AddMoney(-5), 0);
  EXPECT_EQ(p.AddMoney(3000), 3000);
  EXPECT_EQ(p.UseMoney(5000), -2000);  // the withdrawal flow checks the balance first
  p.UseGold(1000);
  EXPECT_EQ(p.Gold, -200);
  p.AddGold(200);
  EXPECT_EQ(p.Gold, 0);
  p.AddExp(-3);
  p.AddExp(0);
  EXPECT_EQ(p.Exp, 0);
  p.AddExp(2.5f);
  EXPECT_EQ(p.Exp, 2.5f);

  for (int i = 0; i < 55; ++i) p.AddAdCount();
  EXPECT_EQ(p.DailyAdCoin, 50);
  EXPECT_EQ(p.AdCoin, 50);
  EXPECT_EQ(p.AdConut, 55);
  EXPECT_EQ(p.TotalADCount, 55);

  p.DailyGoldCountDown = 0.5f;
  p.UpdateTime(0.75f);
  EXPECT_EQ(p.TodayOnlineTime, 0.75f);
  EXPECT_EQ(p.TotalOnlineTime, 0.75f);
  EXPECT_EQ(p.DailyGoldCountDown, -0.25f);
  p.UpdateTime(1);
  EXPECT_EQ(p.DailyGoldCountDown, -0.25f);  // no longer counted once below zero
}

// Frames of 1/60 s keep counting however long the player has played (a float total stops growing at
// 2^19 s, where a frame is less than half its step).
TEST_F(PlayerDataTest, OnlineTimesKeepGrowingPastTwoToTheNineteenSeconds) {
  for (const double start : {524288.0, 16777216.0, 1e9}) {
    SCOPED_TRACE(start);
    PlayerData p = NewPlayer();
    p.TodayOnlineTime = start;
    p.TotalOnlineTime = start;
    for (int frame = 0; frame < 600; ++frame) p.UpdateTime(1.0f / 60);
    EXPECT_NEAR(p.TodayOnlineTime, start + 10, 1e-5);
    EXPECT_NEAR(p.TotalOnlineTime, start + 10, 1e-5);
  }
}

TEST_F(PlayerDataTest, StarBonusAndFarmSteps) {
  PlayerData p = NewPlayer();
  p.farms[0].star = 1;
  p.farms[2].star = 3;
  EXPECT_FLOAT_EQ(p.checkGoldPer(), 0.08f);
  p.FarmUp(2);
  EXPECT_EQ(p.GetFarmData(2)->lv, 2);
  p.FarmStarUp(2);
  EXPECT_EQ(p.GetFarmData(2)->star, 1);
  EXPECT_EQ(p.GetFarmData(2)->lv, 1);
  EXPECT_FLOAT_EQ(p.checkGoldPer(), 0.1f);
}

TEST_F(PlayerDataTest, SevenDayRedPointShowsCollectableGoals) {
  PlayerData p = NewPlayer();
  EXPECT_FALSE(p.ShowSevenDayRedPoint(1));  // level goal at 1 of 2
  p.SevenGoalDatas.AddTaskProgress(2, 1);
  EXPECT_TRUE(p.ShowSevenDayRedPoint(1));
  EXPECT_FALSE(p.ShowSevenDayRedPoint(2));
  p.SevenGoalDatas.GetByDayType(2, 1)->Status = 2;
  EXPECT_FALSE(p.ShowSevenDayRedPoint(1));
  EXPECT_FALSE(p.ShowSevenDayRedPoint(6));  // a day without goals
}

}  // namespace
