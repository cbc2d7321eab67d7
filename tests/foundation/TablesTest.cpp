// The record schemas and the lookups each table kind offers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/TableKindRegistry.h"
#include "foundation/tables/ConfigTbl.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/LevelUpTbl.h"
#include "foundation/tables/RouletteAdCoinsTbl.h"
#include "foundation/tables/RouletteTbl.h"
#include "foundation/tables/SevenGoalTbl.h"
#include "foundation/tables/SevenGoalWithDrawItemTbl.h"
#include "foundation/tables/SignOnlineRewardTbl.h"
#include "foundation/tables/SignTbl.h"
#include "foundation/tables/StoreTbl.h"
#include "foundation/tables/TaskTbl.h"
#include "foundation/tables/WithDrawNewPlayerTbl.h"
#include "foundation/tables/WithDrawTbl.h"
#include "foundation/tables/WithDrawVideoTbl.h"
#include "tests/support/TableFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Load, used by the cases below, comes from the base fixture; nothing is added here, so the
// subclass just gives these cases a suite name of their own.
class TablesTest : public testing_support::TableTest {};

// Serialises a default-built R and collects its keys. ordered_json keeps the order in which the
// record's conversion inserted them, whereas plain nlohmann::json would sort them by name and hide
// a changed field order.
template <typename R>
std::vector<std::string> KeysOf() {
  std::vector<std::string> keys;
  const nlohmann::ordered_json j = R{};
  for (const auto& item : j.items()) keys.push_back(item.key());
  return keys;
}

// The JSON keys are the data's field names: a misspelt one would silently read as zero.
TEST(TableSchemas, RecordKeysAreTheFieldNamesInOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(KeysOf<ConfigConfig>(), (V{"key", "value", "desc"}));
  EXPECT_EQ(KeysOf<FarmActiveConfig>(), (V{"farmType", "farmCost", "ActiveTime", "farmName", "aniRes"}));
  EXPECT_EQ(KeysOf<FarmConfig>(),
            (V{"farmType", "farmLevel", "animalNum", "animalStarNum", "inCome", "aniSpeedUp", "farmCost", "EggTime"}));
  // The comparison is case-sensitive, and the spelling differs between tables: FarmType here,
  // farmType in the two farm tables above.
  EXPECT_EQ(KeysOf<LevelUpConfig>(),
            (V{"Level", "LevelUpExp", "FarmType", "RewardNum", "EggReward", "AdProp1", "AdProp2"}));
  EXPECT_EQ(KeysOf<StoreConfig>(), (V{"ID", "storageLimit", "speed", "perIncome", "cost", "planeRes"}));
  EXPECT_EQ(KeysOf<RouletteConfig>(), (V{"index", "rewardType", "count", "rewardName", "icon", "weight", "ad"}));
  EXPECT_EQ(KeysOf<RouletteAdCoinsConfig>(), (V{"index", "rewardType", "count", "rewardName", "icon", "weight"}));
  EXPECT_EQ(KeysOf<SevenGoalConfig>(),
            (V{"day", "type", "desc", "icon", "maxProgress", "score", "rewardType", "count", "index"}));
  EXPECT_EQ(KeysOf<SevenGoalWithDrawItemConfig>(), (V{"id", "maxProgress", "amount", "actualAmount"}));
  EXPECT_EQ(KeysOf<SignConfig>(), (V{"day", "rewardType", "rewardCount", "rewardIcon", "ad"}));
  EXPECT_EQ(KeysOf<SignOnlineRewardConfig>(), (V{"min", "rewardType", "rewardCount", "rewardIcon"}));
  EXPECT_EQ(KeysOf<TaskConfig>(), (V{"taskId", "preTaskId", "taskType", "tabType", "needCount", "desc", "rewardType",
                                     "rewardCount", "rewardIcon", "rewardName", "window", "sort"}));
  EXPECT_EQ(KeysOf<WithDrawConfig>(), (V{"id", "amount", "maxCount", "costAdCoin", "songCount"}));
  EXPECT_EQ(KeysOf<WithDrawNewPlayerConfig>(),
            (V{"id", "unlockLevel", "amount", "randomRatioMin", "randomRatioMax", "withDrawCoin"}));
  EXPECT_EQ(KeysOf<WithDrawVideoConfig>(), (V{"id", "amount", "randomRatioMin", "randomRatioMax", "number"}));
}

TEST(TableSchemas, TheRegistryKnowsExactlyTheFifteenKinds) {
  // Names is compared as a whole vector, so a kind that is added, dropped or moved fails here
  // until this list follows.
  EXPECT_EQ(TableKindRegistry::Names(),
            (std::vector<std::string>{"ConfigTbl", "FarmActiveTbl", "FarmTbl", "LevelUpTbl", "StoreTbl", "RouletteTbl",
                                      "RouletteAdCoinsTbl", "SevenGoalTbl", "SevenGoalWithDrawItemTbl", "SignTbl",
                                      "SignOnlineRewardTbl", "TaskTbl", "WithDrawTbl", "WithDrawNewPlayerTbl",
                                      "WithDrawVideoTbl"}));
  EXPECT_FALSE(TableKindRegistry::Has("zhhansTbl"));
  // An unregistered name yields a null pointer, even when it is just the suffix the registered
  // names share.
  EXPECT_EQ(TableKindRegistry::Create("Tbl"), nullptr);
  auto empty = TableKindRegistry::Create("SignTbl");
  // The cast checks the concrete type behind the returned pointer, and ASSERT stops the test
  // before Count is called on a null one.
  ASSERT_NE(dynamic_cast<SignTbl*>(empty.get()), nullptr);
  EXPECT_EQ(empty->Count(), 0u);
}

TEST_F(TablesTest, FarmRowsNeedBothKindAndLevel) {
  LogCapture log;
  // The second and fourth rows share kind 1 and level 2; expecting 2 rather than 99 pins that the
  // earlier row wins.
  Load("Farm", R"([{"farmType":1,"farmLevel":1,"inCome":1},{"farmType":1,"farmLevel":2,"inCome":2},
                   {"farmType":2,"farmLevel":1,"inCome":5},{"farmType":1,"farmLevel":2,"inCome":99}])");
  const FarmTbl* farm = TableManager::GetTable<FarmTbl>();
  EXPECT_FLOAT_EQ(farm->GetConfig(1, 2)->inCome, 2.0f);
  EXPECT_FLOAT_EQ(farm->GetConfig(2, 1)->inCome, 5.0f);
  // Kind 2 and level 2 both occur in the data, but in no row together, so matching on one of them
  // alone would return a wrong row.
  EXPECT_EQ(farm->GetConfig(2, 2), nullptr);
  EXPECT_EQ(farm->GetConfig(1, 3), nullptr);  // beyond the last level
}

TEST_F(TablesTest, KeyedLookupsFindTheFirstRecordWithThatKey) {
  LogCapture log;
  Load("FarmActive", R"([{"farmType":1,"farmName":"chicken"},{"farmType":2,"farmName":"cow"}])");
  Load("LevelUp", R"([{"Level":1,"FarmType":0},{"Level":2,"FarmType":2}])");
  Load("Store", R"([{"ID":1,"planeRes":"a"},{"ID":2,"planeRes":"b"}])");
  Load("WithDrawNewPlayer", R"([{"id":4,"unlockLevel":3}])");
  // The second record repeats id 1 without an actualAmount, so 0.25 can come from the first one
  // alone.
  Load("SevenGoalWithDrawItem", R"([{"id":1,"amount":0.3,"actualAmount":0.25},{"id":1,"amount":9}])");

  // Key 2 sits at position 1 of the list, so treating the key as an index would miss the row.
  EXPECT_EQ(TableManager::GetConfig<FarmActiveTbl>(2)->farmName, "cow");
  EXPECT_EQ(TableManager::GetConfig<LevelUpTbl>(2)->FarmType, 2);
  EXPECT_EQ(TableManager::GetConfig<StoreTbl>(1)->planeRes, "a");
  EXPECT_EQ(TableManager::GetConfig<WithDrawNewPlayerTbl>(4)->unlockLevel, 3);
  const auto* items = TableManager::GetTable<SevenGoalWithDrawItemTbl>();
  EXPECT_FLOAT_EQ(items->GetWithDrawItem(1)->actualAmount, 0.25f);
  EXPECT_EQ(items->GetWithDrawItem(2), nullptr);
  // A miss through TableManager::GetConfig returns null and also logs an error naming the id and
  // the table; a negative id is handled the same way.
  EXPECT_EQ(TableManager::GetConfig<StoreTbl>(3), nullptr);
  EXPECT_TRUE(log.ExpectError("没有找到id为3的StoreTbl数据"));
  EXPECT_EQ(TableManager::GetConfig<LevelUpTbl>(-1), nullptr);
  EXPECT_TRUE(log.ExpectError("没有找到id为-1的LevelUpTbl数据"));
}

TEST_F(TablesTest, WithdrawalTiersAndTheirMaxCount) {
  LogCapture log;
  // costAdCoin and songCount are strings that may hold several comma-separated numbers; GetConfig
  // hands the text back unsplit.
  Load("WithDraw", R"([{"id":1,"amount":0.3,"maxCount":-1,"costAdCoin":"0","songCount":"1"},
                       {"id":2,"amount":1,"maxCount":3,"costAdCoin":"10,20,30","songCount":"5,8,12"},
                       {"id":3,"amount":50,"maxCount":0}])");
  const WithDrawTbl* tbl = TableManager::GetTable<WithDrawTbl>();
  EXPECT_EQ(tbl->GetConfig(2)->costAdCoin, "10,20,30");
  EXPECT_EQ(tbl->GetMaxCountById(1), -1);
  EXPECT_EQ(tbl->GetMaxCountById(2), 3);
  EXPECT_EQ(tbl->GetMaxCountById(3), 0);
  // An unknown id gives 0, the same answer as tier 3 with its configured 0, so the number alone
  // does not tell a missing tier from a zero one.
  EXPECT_EQ(tbl->GetMaxCountById(9), 0);
}

TEST_F(TablesTest, SevenDayGoalsByDayAndType) {
  LogCapture log;
  Load("SevenGoal", R"([{"day":1,"type":1,"desc":"a"},{"day":2,"type":1,"desc":"b"},
                        {"day":1,"type":3,"desc":"c","index":2},{"day":1,"type":1,"desc":"d"}])");
  const SevenGoalTbl* tbl = TableManager::GetTable<SevenGoalTbl>();
  const auto day1 = tbl->GetSevenGoalItemByDay(1);
  // Day 1 matches the first, third and fourth rows, returned in table order as a, c, d. The size
  // is asserted first because day1[2] would be out of bounds on a shorter list.
  ASSERT_EQ(day1.size(), 3u);
  EXPECT_EQ(day1[0]->desc, "a");
  EXPECT_EQ(day1[2]->desc, "d");
  EXPECT_TRUE(tbl->GetSevenGoalItemByDay(7).empty());
  // Rows a and d both have day 1 and type 1; the earlier one is returned.
  EXPECT_EQ(tbl->GetSevenGoalItemByDayType(1, 1)->desc, "a");
  EXPECT_EQ(tbl->GetSevenGoalItemByDayType(1, 3)->index, 2);
  EXPECT_EQ(tbl->GetSevenGoalItemByDayType(2, 3), nullptr);
}

TEST_F(TablesTest, RoulettePrizesCarryWeightAndTheAdFlag) {
  LogCapture log;
  Load("Roulette", R"([{"index":0,"weight":5,"ad":1},{"index":1,"weight":0,"ad":2},{"index":2,"ad":0}])");
  const RouletteTbl* tbl = TableManager::GetTable<RouletteTbl>();
  EXPECT_EQ(tbl->list[0].Weight(), 5);
  EXPECT_TRUE(tbl->list[0].Ad());
  EXPECT_FALSE(tbl->list[1].Ad());  // only 1 means "needs an ad"
  EXPECT_FALSE(tbl->list[2].Ad());
}

TEST_F(TablesTest, TheGoldRouletteDrawsByWeight) {
  LogCapture log;
  Load("Roulette", R"([{"index":0,"weight":1},{"index":1,"weight":0},{"index":2,"weight":3}])");
  const RouletteTbl* tbl = TableManager::GetTable<RouletteTbl>();
  int hits[3] = {0, 0, 0};
  // The prize's index doubles as the slot in hits, so the rows above must keep their indices
  // within 0 to 2.
  for (int i = 0; i < 4000; ++i) ++hits[tbl->Random()->index];
  EXPECT_EQ(hits[1], 0);
  // The weights add up to 4, so 4000 draws give 4000 * 1/4 = 1000 on average, with a standard
  // deviation of sqrt(4000 * 1/4 * 3/4), about 27.
  EXPECT_NEAR(hits[0], 1000, 200);  // 1 in 4; the bound is over seven standard deviations

  // A refreshed table draws from its own prizes, not the old picker's.
  TableManager::RefreshTbl("Roulette", R"([{"index":0,"weight":0},{"index":1,"weight":2}])");
  // The table is fetched again rather than reached through tbl, so the check does not rely on the
  // old pointer surviving the refresh. With the old weights 1, 0, 3 the second prize could not
  // come up at all.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(TableManager::GetTable<RouletteTbl>()->Random()->index, 1);
}

TEST_F(TablesTest, ABrokenGoldRouletteReportsAndFallsBack) {
  LogCapture log;
  // Weights that add up to 0 leave nothing to draw by, so the first row is returned and an error
  // is logged. Its index of 4 cannot be mistaken for a position in the list.
  Load("Roulette", R"([{"index":4,"weight":0},{"index":5,"weight":0}])");
  EXPECT_EQ(TableManager::GetTable<RouletteTbl>()->Random()->index, 4);
  EXPECT_TRUE(log.ExpectError("权重随机配置有问题，请检查:RouletteConfig"));
  TableManager::RefreshTbl("Roulette", "[]");
  // Without rows there is no first one to fall back to, so the result is null and the same error
  // is logged again.
  EXPECT_EQ(TableManager::GetTable<RouletteTbl>()->Random(), nullptr);
  EXPECT_TRUE(log.ExpectError("权重随机配置有问题，请检查:RouletteConfig"));
}

TEST_F(TablesTest, AdCoinRouletteSlotsClampToTheLastOne) {
  LogCapture log;
  // Random takes a slot number here, and no weights enter into the expected results. It can be
  // called before the table is loaded: it then logs an error and returns null.
  EXPECT_EQ(RouletteAdCoinsTbl::Random(0), nullptr);
  EXPECT_TRUE(log.ExpectError("没有该表格的数据 RouletteAdCoinsTbl"));
  Load("RouletteAdCoins", "[]");
  EXPECT_EQ(RouletteAdCoinsTbl::Random(0), nullptr);
  TableManager::RefreshTbl("RouletteAdCoins", R"([{"index":0,"count":1},{"index":1,"count":2},{"index":2,"count":3}])");
  EXPECT_EQ(RouletteAdCoinsTbl::Random(0)->count, 1);
  EXPECT_EQ(RouletteAdCoinsTbl::Random(2)->count, 3);
  // Three rows fill slots 0 to 2, so 3 and 100 both end at slot 2 with count 3. The clamp works at
  // the upper end alone: -1 gives null, not slot 0.
  EXPECT_EQ(RouletteAdCoinsTbl::Random(3)->count, 3);
  EXPECT_EQ(RouletteAdCoinsTbl::Random(100)->count, 3);
  EXPECT_EQ(RouletteAdCoinsTbl::Random(-1), nullptr);
}

TEST_F(TablesTest, SignRewardKinds) {
  EXPECT_EQ(SignTbl::RewardType_Money, 1);
  EXPECT_EQ(SignTbl::RewardType_Energy, 2);
  EXPECT_EQ(SignTbl::RewardType_Box, 3);
  EXPECT_EQ(SignTbl::RewardType_AuditMoney, 4);
  EXPECT_EQ(SignOnlineRewardTbl::RewardType_Money, 1);
  EXPECT_EQ(SignOnlineRewardTbl::RewardType_Energy, 2);
}

}  // namespace
