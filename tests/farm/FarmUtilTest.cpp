#include "farm/FarmUtil.h"

#include <gtest/gtest.h>

#include <set>

#include "data/FarmData.h"
#include "foundation/tables/FarmTbl.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

FarmData Farm(int32_t type, int32_t lv, int32_t star, int32_t aniNum, int32_t aniStar) {
  FarmData f;
  f.type = type, f.lv = lv, f.star = star, f.aniNum = aniNum, f.aniStar = aniStar;
  f.isActive = true;
  return f;
}

class FarmUtilTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    LoadFarmTables();
    FarmUtil::initFarmParams();
  }
};

// Cycle value, gold bubble and rate of one farm. A = 3, E = 2, W = 1 (road twice: 9 s at speed 1);
// AniStarMul 3. Expected values worked out by hand.
struct RuleCase {
  const char* name;
  FarmData farm;
  float normalCycle, starCycle, normalBubble, starBubble, rate;
};

TEST_F(FarmUtilTest, CycleBubbleAndRateFollowTheRules) {
  const RuleCase cases[] = {
      // inCome 10, S 1, speed 1.5: cycle 6 s; 2 animals -> 10 * 2 * 1 / 6.
      {"level 1, no star", Farm(1, 1, 0, 2, 0), 10, 30, 2, 6, 10.0f * 2 / 6},
      // inCome 10, S 4, one normal + one star animal: 40 / 8 and 120 / 24; rate counts 3 animals:
      // 10 * 3 * 4 / 6 = 20.
      {"star 2, mixed animals", Farm(1, 1, 2, 1, 1), 40, 120, 8, 24, 20},
      // inCome 12.5, S 8, speed 1: 0 normal + 2 star -> 12.5 * 4 * 8 / 9.
      {"star 3, star animals only", Farm(1, 2, 3, 0, 2), 100, 300, 20, 60, 12.5f * 4 * 8 / 9},
      // inCome 4, S 2, speed 1.25: cycle 7.2 s; 3 normal -> 4 * 3 * 2 / 7.2.
      {"second farm", Farm(2, 2, 1, 3, 0), 8, 24, 1.6f, 4.8f, 24.0f / 7.2f},
      // No level row: nothing is worth anything.
      {"missing row", Farm(2, 9, 0, 3, 0), 0, 0, 0, 0, 0},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(FarmUtil::CycleValue(c.farm, false), c.normalCycle);
    EXPECT_FLOAT_EQ(FarmUtil::CycleValue(c.farm, true), c.starCycle);
    EXPECT_FLOAT_EQ(FarmUtil::GoldBubbleValue(c.farm, false), c.normalBubble);
    EXPECT_FLOAT_EQ(FarmUtil::GoldBubbleValue(c.farm, true), c.starBubble);
    EXPECT_FLOAT_EQ(FarmUtil::GetIncomeSpeed(c.farm), c.rate);
  }
}

TEST_F(FarmUtilTest, RateIsEvaluatedLeftToRightInFloat) {
  // inCome * count * S / ((2A + E + W) / speed), each step rounded to float as written.
  const FarmData farm = Farm(2, 2, 1, 3, 0);
  const float cycle = (2.0f * 3.0f + 2.0f + 1.0f) / 1.25f;
  const float expected = 4.0f * 3.0f * 2.0f / cycle;
  EXPECT_EQ(FarmUtil::GetIncomeSpeed(farm), expected);
}

TEST_F(FarmUtilTest, RateTextIsTheAbbreviatedNumberPerSecond) {
  EXPECT_EQ(FarmUtil::GetIncomeSpeedStr(Farm(1, 1, 2, 1, 1)), "20/s");
  EXPECT_EQ(FarmUtil::GetIncomeSpeedStr(Farm(1, 1, 0, 2, 0)), "3/s");  // 3.33 per second
  EXPECT_EQ(FarmUtil::GetIncomeSpeedStr(Farm(1, 1, 0, 0, 0)), "0/s");
}

TEST_F(FarmUtilTest, PerMinuteProductionSkipsFarmsWithoutAnimals) {
  const std::vector<FarmData> empty = {Farm(1, 1, 0, 0, 0), Farm(2, 1, 0, 0, 0)};
  EXPECT_EQ(FarmUtil::GetMinIncome(empty), 0.0f);

  FarmData locked = Farm(2, 1, 0, 1, 0);
  locked.isActive = false;  // animals count whether or not the farm is open
  const std::vector<FarmData> mixed = {Farm(1, 1, 2, 1, 1), Farm(2, 1, 0, 0, 0), locked};
  // 20 * 60 + (2.5 * 1 * 1 / 9) * 60
  EXPECT_FLOAT_EQ(FarmUtil::GetMinIncome(mixed), 20.0f * 60 + 2.5f / 9 * 60);
}

TEST_F(FarmUtilTest, DeliveryGoldAndStarBonus) {
  EXPECT_FLOAT_EQ(FarmUtil::DeliveryGold(100, 0.1f, true), 220);
  EXPECT_FLOAT_EQ(FarmUtil::DeliveryGold(100, 0.1f, false), 110);
  EXPECT_FLOAT_EQ(FarmUtil::DeliveryGold(50, 0, false), 50);
  EXPECT_EQ(FarmUtil::DeliveryGold(0, 0.5f, true), 0);
  // A trip value the store stock holds exactly pays exactly (a float would round it to 123456792).
  EXPECT_EQ(FarmUtil::DeliveryGold(123456789.5, 0, false), 123456789.5);
  EXPECT_EQ(FarmUtil::DeliveryGold(123456789.5, 0, true), 246913579);
  EXPECT_FLOAT_EQ(FarmData::StarBonus({Farm(1, 1, 1, 0, 0), Farm(2, 1, 0, 0, 0), Farm(3, 1, 3, 0, 0)}), 0.08f);
  EXPECT_EQ(FarmData::StarBonus({}), 0.0f);
}

TEST_F(FarmUtilTest, StarBonusAddsEachFarmsShareInFloat) {
  // star x 0.02 per farm, summed farm by farm as every delivery's bonus is.
  const std::vector<FarmData> farms = {Farm(1, 1, 3, 0, 0), Farm(2, 1, 3, 0, 0), Farm(3, 1, 1, 0, 0),
                                       Farm(4, 1, 3, 0, 0)};
  const float expected = ((3 * 0.02f + 3 * 0.02f) + 1 * 0.02f) + 3 * 0.02f;
  EXPECT_EQ(FarmData::StarBonus(farms), expected);
}

TEST_F(FarmUtilTest, RedPacketValueStaysInItsRange) {
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int32_t v = FarmUtil::RedPacketValue();
    ASSERT_GE(v, 100);
    ASSERT_LE(v, 149);  // FarmMaxRed itself is never drawn
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 50u);

  for (const char* maxRed : {"101", "100", "90"}) {
    SCOPED_TRACE(maxRed);
    TableManager::Clear();
    Load("Config",
         std::string(R"([{"key":"FarmMinRed","value":"100"},{"key":"FarmMaxRed","value":")") + maxRed + R"("}])");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(FarmUtil::RedPacketValue(), 100);
  }
}

TEST_F(FarmUtilTest, RedBubbleValueSharesByOpenFarms) {
  struct Case {
    const char* share;  // nullptr: the key is not in the table
    int32_t openFarms;
    double expected;
  };
  const Case cases[] = {{nullptr, 6, 100}, {"1", 20, 100}, {"0.5", 1, 100},
                        {"0.5", 0, 100},   {"0.5", 3, 25}, {"0.8", 4, 51.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.share ? c.share : "unset") + " x " + std::to_string(c.openFarms));
    TableManager::Clear();
    std::string rows = R"([{"key":"FarmMinRed","value":"100"},{"key":"FarmMaxRed","value":"100"})";
    if (c.share) rows += std::string(R"(,{"key":"FarmRedShare","value":")") + c.share + R"("})";
    Load("Config", rows + "]");
    EXPECT_NEAR(FarmUtil::RedBubbleValue(c.openFarms), c.expected, 1e-3);
  }
}

TEST_F(FarmUtilTest, UnlockMapAndActivationLookups) {
  EXPECT_EQ(FarmUtil::GetActiveFarmLv(2), 2);
  EXPECT_EQ(FarmUtil::GetActiveFarmLv(3), 5);  // the first level that names the type
  EXPECT_EQ(FarmUtil::GetActiveFarmLv(1), 0);
  EXPECT_EQ(FarmUtil::GetActiveFarmLv(42), 0);
  EXPECT_FALSE(FarmUtil::CanActivate(3, 4));
  EXPECT_TRUE(FarmUtil::CanActivate(3, 5));
  EXPECT_TRUE(FarmUtil::CanActivate(42, 1));

  // Building the map again gives the same map.
  FarmUtil::initFarmParams();
  EXPECT_EQ(FarmUtil::GetActiveFarmLv(3), 5);

  EXPECT_EQ(FarmUtil::FarmActiveCost(2), 500);
  EXPECT_EQ(FarmUtil::FarmActiveTime(3), 600);
  EXPECT_EQ(FarmUtil::FarmActiveCost(9), 0);
  EXPECT_EQ(FarmUtil::FarmActiveTime(9), 0);
  EXPECT_EQ(FarmUtil::GetIncome(1, 2), 12.5f);
  EXPECT_EQ(FarmUtil::GetIncome(1, 4), 0);
  ASSERT_NE(FarmUtil::GetFarmByTypeAndLv(2, 2), nullptr);
  EXPECT_EQ(FarmUtil::GetFarmByTypeAndLv(2, 2)->animalNum, 4);
  EXPECT_EQ(FarmUtil::GetFarmByTypeAndLv(2, 3), nullptr);
}

TEST_F(FarmUtilTest, IconAndNameBuilders) {
  EXPECT_EQ(FarmUtil::GetFarmIconUrl(2, false), "ui_icon_dwtx_cow_1");
  EXPECT_EQ(FarmUtil::GetFarmIconUrl(2, true), "ui_icon_dwtx_cow_2");
  EXPECT_EQ(FarmUtil::GetAniIconUrl(3), "ui_icon_dw_pig");
  EXPECT_EQ(FarmUtil::GetFarmName(1), "小鸡农场");
  EXPECT_EQ(FarmUtil::GetFarmName(7), "");
  EXPECT_TRUE(log.ExpectErrorContaining("FarmActiveTbl"));
}

TEST_F(FarmUtilTest, HatchingFillsNormalSlotsThenStarSlots) {
  FarmData f = Farm(1, 2, 0, 4, 0);  // capacity 5, 2 star slots
  EXPECT_EQ(f.AddEgg(), 1);
  EXPECT_EQ(f.aniNum, 5);
  EXPECT_EQ(f.AddEgg(), 2);
  EXPECT_EQ(f.aniNum, 4);
  EXPECT_EQ(f.aniStar, 1);
  EXPECT_EQ(f.AddEgg(), 2);
  EXPECT_EQ(f.AddEgg(), 0);  // full
  EXPECT_EQ(f.aniNum, 3);
  EXPECT_EQ(f.aniStar, 2);

  FarmData noStars = Farm(1, 1, 0, 3, 0);  // capacity 3, no star slot
  EXPECT_EQ(noStars.AddEgg(), 0);
  EXPECT_EQ(noStars.aniNum, 3);

  FarmData noRow = Farm(1, 9, 0, 0, 0);
  EXPECT_EQ(noRow.AddEgg(), 0);
  EXPECT_EQ(noRow.aniNum, 0);
}

TEST_F(FarmUtilTest, LevelAndStarProgression) {
  FarmData plain = Farm(1, 1, 0, 2, 0);
  EXPECT_TRUE(FarmUtil::CanLevelUp(plain));
  plain.lvUp();
  EXPECT_EQ(plain.lv, 2);
  EXPECT_EQ(plain.aniNum, 2);  // a star-0 farm keeps its animals
  EXPECT_EQ(plain.aniStar, 0);

  FarmData starred = Farm(1, 1, 1, 1, 0);
  starred.lvUp();
  EXPECT_EQ(starred.aniNum, 3);  // filled to level 2: 5 animals, 2 of them stars
  EXPECT_EQ(starred.aniStar, 2);

  FarmData top = Farm(1, 3, 2, 4, 1);
  EXPECT_FALSE(FarmUtil::CanLevelUp(top));
  EXPECT_FALSE(FarmUtil::CanStarUp(top));  // one star slot still empty
  top.aniStar = 2;
  EXPECT_TRUE(FarmUtil::CanStarUp(top));
  top.starUp();
  EXPECT_EQ(top.star, 3);
  EXPECT_EQ(top.lv, 1);
  EXPECT_EQ(top.aniNum, 1);
  EXPECT_EQ(top.aniStar, 0);

  FarmData maxed = Farm(1, 3, 3, 4, 2);
  EXPECT_FALSE(FarmUtil::CanStarUp(maxed));
}

TEST_F(FarmUtilTest, ActivationRunsUntilItsEndSecond) {
  FarmData f = Farm(2, 1, 0, 0, 0);
  f.isActive = false;
  EXPECT_FALSE(f.isActiving());  // never started
  f.activeTime = Now() + 90 * kSec;
  EXPECT_TRUE(f.isActiving());
  f.activeTime = Now() + kSec / 2;  // less than a whole second left
  EXPECT_FALSE(f.isActiving());
  f.activeTime = Now() - 10 * kSec;
  EXPECT_FALSE(f.isActiving());
}

}  // namespace
