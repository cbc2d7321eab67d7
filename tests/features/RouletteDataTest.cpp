/*
 * Drives the roulette record through a test clock and small in-memory tables, and checks when
 * spins are renewed, which spins ask for a video and what a prize pays. A period is known by the
 * date and hour of its start, and LeaveCount compares that start with the stored one before it
 * answers. So the tests move the clock first, call LeaveCount next, and read the stored reset
 * fields last.
 */
#include "features/RouletteData.h"

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "farm/ERewardType.h"
#include "foundation/TableManager.h"
#include "foundation/tables/RouletteTbl.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

class RouletteDataTest : public RecordTest {
 protected:
  // Takes one gold-roulette spin the way the screen does; answers whether it needed a video.
  static bool Spin(RouletteData& r) {
    // Ask before counting: the answer is about the next spin. With TodayCount 3 the next spin is
    // the fourth, which is in the default list; counting first would shift each answer by one
    // spin.
    const bool ad = r.IsAdRoulette();
    r.TodayCount += 1;
    return ad;
  }
};

TEST_F(RouletteDataTest, NewRecordStartsInTheCurrentPeriod) {
  struct Case {
    int hour;
    int32_t period;
  };
  // The hours sit on both sides of each border: 11:30 still belongs to the period of hour 0, 12:30
  // to that of hour 12.
  for (const Case c : {Case{0, 0}, Case{11, 0}, Case{12, 12}, Case{17, 12}, Case{18, 18}, Case{23, 18}}) {
    SCOPED_TRACE(c.hour);
    SetNow(2026, 3, 10, c.hour, 30, 0);
    const RouletteData r;
    EXPECT_EQ(r.LastResetHour, c.period);
    EXPECT_EQ(r.Hours, (std::vector<int32_t>{0, 12, 18}));
    EXPECT_TRUE(r.AdCountList.empty());
  }
}

TEST_F(RouletteDataTest, DefaultSpinsOfAPeriod) {
  // With no settings the defaults apply: five spins, and a video list of 4, 7 and 10, of which
  // only 4 falls within five spins.
  Load("Config", "[]");
  SetNow(2026, 3, 10, 9, 0, 0);
  RouletteData r;
  std::vector<bool> video;
  while (r.LeaveCount() > 0) video.push_back(Spin(r));
  EXPECT_EQ(video, (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(r.AdCountList, (std::vector<int32_t>{4, 7, 10}));

  SetNow(2026, 3, 10, 11, 59, 59);
  EXPECT_EQ(r.LeaveCount(), 0);
  // LeaveCount itself does the renewal, so it has to run before LastResetHour can read 12.
  SetNow(2026, 3, 10, 12, 0, 0);
  EXPECT_EQ(r.LeaveCount(), 5);
  EXPECT_EQ(r.LastResetHour, 12);
}

TEST_F(RouletteDataTest, APeriodStartsAtItsHourOfItsDay) {
  RouletteData r;
  // A first hour later than midnight leaves a gap from 0:00 to 5:59 that belongs to the previous
  // day's 18:00 period. The last case takes that step back across a month's end.
  r.Hours = {6, 18};
  struct Case {
    eng::CivilTime at;
    eng::CivilTime start;
  };
  const Case cases[] = {
      {{2026, 3, 10, 6, 0, 0}, {2026, 3, 10, 6, 0, 0}},
      {{2026, 3, 10, 17, 59, 59}, {2026, 3, 10, 6, 0, 0}},
      {{2026, 3, 10, 23, 0, 0}, {2026, 3, 10, 18, 0, 0}},
      {{2026, 3, 11, 5, 59, 0}, {2026, 3, 10, 18, 0, 0}},  // before the day's first hour: last night's
      {{2026, 3, 1, 2, 0, 0}, {2026, 2, 28, 18, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::Clock::FormatDateTime(eng::Clock::FromCivil(c.at)));
    EXPECT_EQ(eng::Clock::FormatDateTime(r.PeriodStartOf(eng::Clock::FromCivil(c.at))),
              eng::Clock::FormatDateTime(eng::Clock::FromCivil(c.start)));
  }
}

TEST_F(RouletteDataTest, OnlyALaterPeriodRenewsTheSpins) {
  Load("Config", "[]");
  SetNow(2026, 3, 10, 10, 0, 0);
  RouletteData r;
  Spin(r);
  Spin(r);
  EXPECT_EQ(r.LeaveCount(), 3);
  SetNow(2026, 3, 11, 10, 0, 0);  // the same period of the next day is another period
  EXPECT_EQ(r.LeaveCount(), 5);
  Spin(r);
  // This period starts on 10 March at 18:00, earlier than the stored start of 11 March at 0:00, so
  // nothing is renewed and 5 - 1 = 4 spins stay.
  SetNow(2026, 3, 10, 19, 0, 0);  // a clock put back, even into a period never played
  EXPECT_EQ(r.LeaveCount(), 4);
  SetNow(2026, 3, 11, 11, 0, 0);
  EXPECT_EQ(r.LeaveCount(), 4);
  SetNow(2026, 3, 11, 12, 0, 0);
  EXPECT_EQ(r.LeaveCount(), 5);
  EXPECT_EQ(r.LastResetHour, 12);
  EXPECT_EQ(r.LastResetTime, LocalTicks(2026, 3, 11, 12, 0, 0));
}

TEST_F(RouletteDataTest, ARecordWithoutAPeriodDateReadsAsBefore) {
  Load("Config", "[]");
  struct Case {
    const char* what;
    int hour;      // of the first look after loading
    int32_t left;  // spins left then
  };
  const Case cases[] = {
      {"the saved period's hours: the spins used stay used", 15, 2},
      {"another period's hours: new spins", 19, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetNow(2026, 3, 10, c.hour, 0, 0);
    // The JSON has no LastResetTime, so only the hour can be compared. At 15:00 the period's hour
    // is 12, as saved, and 5 - 3 = 2 spins are left; at 19:00 it is 18, so the count starts again.
    RouletteData r =
        nlohmann::ordered_json::parse(R"({"TodayCount":3,"LastResetHour":12,"Hours":[0,12,18],"AdCountList":[4]})")
            .get<RouletteData>();
    EXPECT_EQ(r.LastResetTime, 0);
    EXPECT_EQ(r.LeaveCount(), c.left);
    // The first look fills in the missing date in both cases, so later looks can compare full
    // period starts.
    EXPECT_EQ(r.LastResetTime, r.PeriodStartOf(Now()));
  }
}

TEST_F(RouletteDataTest, SettingsChangeSpinsButNotAStoredVideoList) {
  Load("Config", R"([{"key":"RouletteCount","value":"3"},{"key":"RouletteAdCountList","value":"1, 3"}])");
  RouletteData r;
  EXPECT_EQ(r.LeaveCount(), 3);
  EXPECT_TRUE(r.IsAdRoulette());
  EXPECT_EQ(r.AdCountList, (std::vector<int32_t>{1, 3}));

  TableManager::Clear();
  // Read afresh, this setting would make the first spin free of a video; the answer stays true
  // because the list is already filled.
  Load("Config", R"([{"key":"RouletteAdCountList","value":"2"}])");
  EXPECT_TRUE(r.IsAdRoulette());  // the list kept in the record wins
  const RouletteData back = nlohmann::ordered_json::parse(nlohmann::ordered_json(r).dump()).get<RouletteData>();
  EXPECT_EQ(back.AdCountList, (std::vector<int32_t>{1, 3}));
}

TEST_F(RouletteDataTest, DamagedVideoListSkipsTheBadPieces) {
  Load("Config", R"([{"key":"RouletteAdCountList","value":"2,x,5"}])");
  RouletteData r;
  // This call parses the setting: "x" is logged and dropped, and the first spin is in neither
  // remaining place.
  EXPECT_FALSE(r.IsAdRoulette());
  EXPECT_TRUE(log.ExpectErrorContaining("RouletteAdCountList"));
  EXPECT_EQ(r.AdCountList, (std::vector<int32_t>{2, 5}));
}

TEST_F(RouletteDataTest, ASpinIsTakenOnlyWhenThereIsAPrizeToDraw) {
  Load("Roulette", "[]");
  RouletteData r;
  EXPECT_EQ(r.Spin(), nullptr);
  EXPECT_TRUE(log.ExpectError("权重随机配置有问题，请检查:RouletteConfig"));
  EXPECT_EQ(r.TodayCount, 0);

  TableManager::Clear();
  // A single row with a weight makes the random draw certain.
  Load("Roulette", R"([{"index":3,"rewardType":2,"count":40,"weight":1}])");
  const RouletteConfig* drawn = r.Spin();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->index, 3);
  EXPECT_EQ(r.TodayCount, 1);
}

TEST_F(RouletteDataTest, CollectPaysThePrizeByTypeAndCountsTheRouletteTask) {
  Load("Task", R"([{"taskId":"R","taskType":5,"tabType":1,"needCount":9,"sort":1}])");
  struct Case {
    int32_t rewardType;
    ERewardType paid;
    double money, gold;
  };
  // The balances are those after paying 40 onto 100 money and 50 gold. Type 3 is neither, so both
  // stay as they were and an error is logged.
  for (const Case c : {Case{1, ERewardType::Money, 140, 50}, Case{2, ERewardType::Gold, 100, 90},
                       Case{3, ERewardType::Unknow, 100, 50}}) {
    SCOPED_TRACE(c.rewardType);
    PlayerData player;
    player.Money = 100;
    player.Gold = 50;
    RouletteConfig prize;
    prize.rewardType = c.rewardType;
    prize.count = 40;
    EXPECT_EQ(RouletteData::Collect(player, prize), c.paid);
    if (c.paid == ERewardType::Unknow) {
      EXPECT_TRUE(log.ExpectError("Error rewardType: 3"));
    }
    EXPECT_DOUBLE_EQ(player.Money, c.money);
    EXPECT_DOUBLE_EQ(player.Gold, c.gold);
    EXPECT_EQ(player.TaskData.GetTask("R")->Count, 1);  // every spin that ends counts
  }
}

}  // namespace
