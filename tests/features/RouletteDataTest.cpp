/*
 * Checks how the gold-roulette record hands out spins in periods starting at hours 0, 12 and 18,
 * under a clock set by each test. Asking for the spins left is what moves a record into a new
 * period. The spin numbers that need a video come from the settings and then stay with the record.
 */
#include "features/RouletteData.h"

#include <gtest/gtest.h>

#include "tests/features/RecordFixture.h"

namespace {

using testing_support::RecordTest;

class RouletteDataTest : public RecordTest {
 protected:
  // Takes one gold-roulette spin the way the screen does; answers whether it needed a video.
  static bool Spin(RouletteData& r) {
    // Asked before counting, because the answer is about the next spin: with three taken and 4 in
    // the list, it is true.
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
  Load("Config", "[]");
  SetNow(2026, 3, 10, 9, 0, 0);
  RouletteData r;
  std::vector<bool> video;
  while (r.LeaveCount() > 0) video.push_back(Spin(r));
  EXPECT_EQ(video, (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(r.AdCountList, (std::vector<int32_t>{4, 7, 10}));

  SetNow(2026, 3, 10, 11, 59, 59);
  EXPECT_EQ(r.LeaveCount(), 0);
  SetNow(2026, 3, 10, 12, 0, 0);
  // This call does the reset, so LastResetHour is read only after it.
  EXPECT_EQ(r.LeaveCount(), 5);
  EXPECT_EQ(r.LastResetHour, 12);
}

TEST_F(RouletteDataTest, PeriodsAreKnownByTheirStartHourOnly) {
  Load("Config", "[]");
  SetNow(2026, 3, 10, 10, 0, 0);
  RouletteData r;
  Spin(r);
  Spin(r);
  SetNow(2026, 3, 11, 10, 0, 0);  // same period of the next day: no reset
  EXPECT_EQ(r.LeaveCount(), 3);
  // 19:00 belongs to period 18, which differs from the stored 0, so the two spins taken are
  // forgotten.
  SetNow(2026, 3, 11, 19, 0, 0);
  EXPECT_EQ(r.LeaveCount(), 5);
}

TEST_F(RouletteDataTest, SettingsChangeSpinsButNotAStoredVideoList) {
  Load("Config", R"([{"key":"RouletteCount","value":"3"},{"key":"RouletteAdCountList","value":"1, 3"}])");
  RouletteData r;
  EXPECT_EQ(r.LeaveCount(), 3);
  EXPECT_TRUE(r.IsAdRoulette());
  EXPECT_EQ(r.AdCountList, (std::vector<int32_t>{1, 3}));

  TableManager::Clear();
  Load("Config", R"([{"key":"RouletteAdCountList","value":"2"}])");
  // No spin is taken yet, so the next is number 1: in the kept 1 and 3, but not in the new
  // setting's 2.
  EXPECT_TRUE(r.IsAdRoulette());  // the list kept in the record wins
  const RouletteData back = nlohmann::ordered_json::parse(nlohmann::ordered_json(r).dump()).get<RouletteData>();
  EXPECT_EQ(back.AdCountList, (std::vector<int32_t>{1, 3}));
}

TEST_F(RouletteDataTest, DamagedVideoListSkipsTheBadPieces) {
  Load("Config", R"([{"key":"RouletteAdCountList","value":"2,x,5"}])");
  RouletteData r;
  // Spin 1 is not among the surviving 2 and 5.
  EXPECT_FALSE(r.IsAdRoulette());
  EXPECT_TRUE(log.ExpectErrorContaining("RouletteAdCountList"));
  EXPECT_EQ(r.AdCountList, (std::vector<int32_t>{2, 5}));
}

}  // namespace
