// The shipped tables and texts of both modes, loaded the way the game loads them, held to the rules
// the game code relies on. A table edit that breaks one of these would break a screen or the farm at
// run time, usually far from the edit; this catches it at build time instead.
//
// The lists of setting keys and localisation keys below are the ones the code reads. Code that starts
// reading a new key adds it here, and the test then demands it of both localisation files or of the
// settings table of both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "common/Resources.h"
#include "features/SevenDraw.h"
#include "foundation/Config.h"
#include "foundation/LocalizationFiles.h"
#include "foundation/TableManager.h"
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
#include "services/SDKManager.h"
#include "tests/support/LogCapture.h"

namespace {

// ------------------------------------------------------------------ keys the code reads

enum class SettingType { Int, Float, String, FloatAndInt };

// The type selects which Config::Get the settings test calls. FloatAndInt needs text that both
// conversions accept: "2" passes, while "2.5" would throw when read as an integer.
struct SettingKey {
  const char* key;
  SettingType type;
};

// Every setting the program reads through Config::Get, with the type it reads it as.
const SettingKey kSettingKeys[] = {
    {"InitMoney", SettingType::Int},
    {"DailyGoldCount", SettingType::Int},
    {"ADCD", SettingType::Int},
    {"ADViewType", SettingType::Int},
    {"ADClickType", SettingType::Int},
    {"ExcitedSpeedMul", SettingType::Float},
    {"ExcitedTime", SettingType::Float},
    {"AniStarMul", SettingType::Int},
    {"FarmMinRed", SettingType::Int},
    {"FarmMaxRed", SettingType::Int},
    {"FarmAniTime", SettingType::Float},
    {"AniEatingTime", SettingType::Float},
    {"AniWaitTime", SettingType::Float},
    {"FarmGoldTime", SettingType::Float},
    {"CarDoubleTime", SettingType::Float},
    {"StoreCarDelay", SettingType::Float},
    {"StoreCarTime", SettingType::Float},
    {"GoodsSpeed", SettingType::Float},
    {"CrazyTime", SettingType::Float},
    {"CrazyCDTime", SettingType::Float},
    {"CrazyNorMul", SettingType::Int},
    {"CrazyAdMul", SettingType::Int},
    {"DoubleProfitTime", SettingType::Int},
    {"DoubleProfitCount", SettingType::Int},
    {"FlyRedGenerate", SettingType::Float},
    {"FlyRedMul", SettingType::FloatAndInt},  // shown as float, granted as int
    {"LevelRewardMul", SettingType::Float},
    {"MinOfflineTime", SettingType::Int},
    {"MaxOfflineTime", SettingType::Int},
    {"OfflineIncomeDoubleCount", SettingType::Int},
    {"RewardViewFullAdPro", SettingType::Float},
    {"FeedAdDelaySeconds", SettingType::Float},
    {"DailyGoldBtnCD", SettingType::Int},
    {"DailyGoldFSADPro", SettingType::Float},
    {"RouletteCount", SettingType::Int},
    {"RouletteAdCountList", SettingType::String},
};

// With args 2 a text may use {0} and {1}; with args 0 even {0} is an error. Using fewer values
// than the caller passes is allowed.
struct TextKey {
  const char* key;
  int args;  // values the caller passes: the text may use {0} .. {args - 1}
};

// Every localisation key the code shows, with the number of values it formats into the text.
// Keys built at run time ("xrhlr_" + reward type) are derived from the tables below.
const TextKey kTextKeys[] = {
    // farms and farm screens
    {"gold_notEnough", 0},
    {"lv_notEnough", 0},
    {"farm_activecon", 1},
    {"farm_canActive", 0},
    {"farm_activing", 0},
    {"farm_type", 1},
    {"farm_up", 1},
    {"farm_star", 0},
    {"farm_star_no", 0},
    {"star_profit", 1},
    {"aniNum", 0},
    {"aniStar", 0},
    // player level on the main page
    {"exp_prog", 1},
    {"exp_clickUp", 0},
    {"exp_notEnough", 0},
    // adverts, network, boot
    {"adcdtiming", 1},
    {"rewardadfail", 0},
    {"net_error", 0},
    {"connect_fail", 0},
    {"start_updatepackage", 0},
    {"save_unavailable", 1},
    // real-name check and WeChat
    {"IdAuthentic_age", 0},
    {"IdAuthentic_fail", 0},
    {"IdAuthentic_failMax", 0},
    {"BindedWeChat_Success", 0},
    {"BindedWeChat_Fail", 0},
    // withdrawal
    {"choose_money", 0},
    {"not_sufficient_funds", 0},
    {"withDraw_tips3", 0},
    {"withdraw_CountNotEnough", 0},
    {"withdraw_adCoinNotEnough", 0},
    {"withdraw_levelNotEnough", 0},
    {"withdraw_noWeChat", 0},
    {"withdraw_success", 0},
    {"withdraw_fail", 0},
    {"withdraw_finishedTimesNotEnough", 0},
    {"withdraw_needPrior", 0},
    {"withdraw_need_level", 2},
    {"withdraw_adCoin", 2},
    {"withdraw_level", 1},
    {"withdraw_haveDone", 0},
    {"withdraw_processNotEnough", 0},
    {"money_rule", 1},
    {"money_rule1", 1},
    // seven-day goals and the day countdown
    {"qrmb_1", 2},
    {"qrmb_3", 0},
    {"qrmb_5", 2},
    {"qrmb_8", 0},
    {"day", 1},
    {"seven_end", 0},
    // tasks, roulettes
    {"task_cannotreward", 0},
    {"task_rewarded", 0},
    {"roulette_nocount", 0},
    // boosts and the reward popup
    {"count_not_enough", 0},
    {"leave_count", 1},
    {"double_profit_time", 1},
    {"offline_time", 1},
    {"message_des_gold", 0},
    {"message_des_money", 0},
    {"message_des_spb", 0},
    {"pop_crazy_title", 0},
    {"pop_crazy_des", 0},
    {"pop_crazy_ad", 0},
    {"pop_crazy_normal", 0},
    {"pop_flyred_title", 0},
    {"pop_flyred_des", 0},
    {"pop_choice_video", 0},
    {"pop_choice_plain", 0},
    {"pop_double_title", 0},
    {"pop_double_des", 0},
    {"pop_double_btn", 0},
    {"pop_offline_title", 0},
    {"pop_offline_double", 0},
    {"pop_offline_get", 0},
    {"pop_levelup_title", 0},
    {"pop_levelup_des", 0},
    {"pop_reward_title", 0},
    {"pop_reward_sure", 0},
    // daily benefits
    {"withdrawvideo_price", 1},
    {"withdrawvideo_showProgressText", 1},
    {"withdrawvideo_showtip", 0},
    {"withdrawvideo_cannot", 0},
    {"withdrawvideo_cd", 1},
    {"withdrawvideo_rewardenergy", 1},
};

// Screens a task's go button may open (an empty window goes back to the main page).
const std::set<std::string> kScreens = {"ui_farmlevelup",   "ui_farmstarup", "ui_store",           "ui_withdraw",
                                        "ui_sevengoal",     "ui_usercenter", "ui_withDrawVideo",   "ui_flyred",
                                        "ui_sign",          "ui_task",       "ui_rouletteAdCoins", "ui_levelupreward",
                                        "ui_offlineincome", "ui_crazy",      "ui_doubleprofit",    "ui_roulette"};

// Reward codes that pay something: 1 red-packet money, 2 gold (3 = ad coins on the ad-coin roulette).
constexpr int32_t kMoney = 1;
constexpr int32_t kGold = 2;
constexpr int32_t kAdCoin = 3;

// ------------------------------------------------------------------ helpers

// "1,5,10" -> {1, 5, 10}; nothing when a piece is not a whole number.
std::optional<std::vector<int>> ParseIntList(const std::string& text) {
  // Stricter than Config::ToIntList: one bad piece rejects the whole list instead of being logged
  // and replaced or dropped.
  std::vector<int> out;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    try {
      // std::stoi skips leading blanks and stops at the first character that is not part of the
      // number, leaving that position in used. The rest may hold only spaces, so "5 " gives 5
      // while "5x" is rejected.
      size_t used = 0;
      const int v = std::stoi(piece, &used);
      if (piece.find_first_not_of(" ", used) != std::string::npos) return std::nullopt;
      out.push_back(v);
    } catch (const std::exception&) {
      // std::stoi throws on a piece without digits, such as the empty middle one of "1,,5", and on
      // a number outside the range of int.
      return std::nullopt;
    }
  }
  // std::getline yields no last empty piece for "1,5,", so the trailing comma needs its own check.
  // Empty text yields no piece at all and is rejected through out.empty().
  if (out.empty() || (!text.empty() && text.back() == ',')) return std::nullopt;
  return out;
}

// The localisation file format: "//" comments, key=value split at the first "=", both trimmed.
std::map<std::string, std::string> ParseTexts(const std::string& text) {
  std::map<std::string, std::string> dic;
  std::string line;
  std::stringstream in(text);
  auto trim = [](std::string s) {
    // The "\r" lets files with Windows line ends parse the same way, since std::getline removes
    // only the "\n".
    const auto b = s.find_first_not_of(" \t\r");
    const auto e = s.find_last_not_of(" \t\r");
    // A line of nothing but blanks has no first character to keep and becomes an empty string.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  };
  while (std::getline(in, line)) {
    line = trim(line);
    // rfind with position 0 tests the start of the line only, so a "//" later in a value does not
    // turn the line into a comment.
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    std::string value = line.substr(eq + 1);
    // Drops the further "=" signs of a run, so "key==text" gives "text". If the value is nothing
    // but "=", the search returns npos and everything is erased.
    value.erase(0, value.find_first_not_of('='));
    value = trim(value);
    // A key with an empty value is not stored, so the text tests report it as missing. When a key
    // is repeated the last line wins.
    if (!key.empty() && !value.empty()) dic[key] = value;
  }
  return dic;
}

// Highest placeholder index used in a text ({0}, {1:00} ...), or -1 when none.
int HighestPlaceholder(const std::string& text) {
  // The index is returned and not a count: "{0} of {1:00}" gives 1, and so does a text that uses
  // only {1}.
  int highest = -1;
  // The search resumes one character after the brace, not after the parsed digits, so in "{{0}"
  // the second brace is still examined and gives 0.
  for (size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1)) {
    size_t j = i + 1;
    int n = 0;
    bool digits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      n = n * 10 + (text[j] - '0');
      ++j;
      digits = true;
    }
    // Only digits closed by "}" or followed by a ":" format count. "{}", "{name}" and an unclosed
    // "{2" are plain text here.
    if (digits && j < text.size() && (text[j] == '}' || text[j] == ':')) highest = std::max(highest, n);
  }
  return highest;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// ------------------------------------------------------------------ fixture

struct Mode {
  // Also becomes the suffix of the test name, so it must keep to letters, digits and underscores,
  // as GoogleTest demands.
  const char* name;
  bool audit;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

// Loads the real assets of one mode through the registry. Any error logged while loading (a table
// that does not parse, an unknown asset) fails the test through the log capture.
class GameDataTest : public ::testing::TestWithParam<Mode> {
 protected:
  // The registry is static and outlives a fixture, so it is emptied first. The audit flag is set
  // before Init so that the mode is already in place when the tables load.
  void SetUp() override {
    TableManager::Clear();
    if (GetParam().audit) root_.AddComponent<SDKManager>()->SetInAudit(true);
    TableManager::Init();
  }
  // Leaves no tables behind for the tests that run next, which may load their own.
  void TearDown() override { TableManager::Clear(); }

  // Returns a reference into the registry's table, good until the next TableManager::Clear. If the
  // table is absent, the failure is recorded and an empty list comes back, so a caller's loop runs
  // zero times instead of reading through null. ADD_FAILURE is used because the fatal ASSERT
  // macros cannot appear in a function that returns a value.
  template <typename T>
  const std::vector<typename T::Record>& Rows() {
    const T* tbl = TableManager::GetTable<T>();
    if (!tbl) {
      ADD_FAILURE() << T::kClassName << " is not loaded";
      static const std::vector<typename T::Record> none;
      return none;
    }
    return tbl->list;
  }

  // Being a member, it is already capturing when SetUp loads the tables. It is declared before
  // root_ and therefore destroyed after it, so it also covers the teardown of the node.
  testing_support::LogCapture log_;
  // Carries the SDKManager component in audit mode and keeps it for the whole test. In normal mode
  // it stays without one.
  eng::Node root_{"root"};
};

// Runs each GameDataTest case once per mode, with Normal or Audit at the end of the test name.
INSTANTIATE_TEST_SUITE_P(BothModes, GameDataTest, ::testing::Values(Mode{"Normal", false}, Mode{"Audit", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ tables

TEST_P(GameDataTest, EveryTableOfTheModeLoadsWithRecords) {
  const auto& tables = TableManager::allDics();
  // The number is fixed on purpose: adding or removing a table means changing it here.
  EXPECT_EQ(tables.size(), 15u);
  for (const auto& [name, table] : tables) EXPECT_GT(table->Count(), 0u) << name;
}

TEST_P(GameDataTest, FarmKindsAreNumberedWithoutGapsAndNameTheirArt) {
  const auto& kinds = Rows<FarmActiveTbl>();
  // Without this an empty table would pass, because the loop below would check nothing.
  ASSERT_FALSE(kinds.empty());
  std::set<std::string> art;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const FarmActiveConfig& k = kinds[i];
    // The kind number is the position plus one: the row at index 0 must be kind 1. Later tests
    // rely on this when they take the number of rows as the highest kind.
    EXPECT_EQ(k.farmType, static_cast<int32_t>(i + 1)) << "farm kinds must run 1, 2, 3 ... in order";
    EXPECT_FALSE(k.farmName.empty()) << k.farmType;
    EXPECT_FALSE(k.aniRes.empty()) << k.farmType;
    EXPECT_TRUE(art.insert(k.aniRes).second) << "two kinds share the animal " << k.aniRes;
    EXPECT_GE(k.farmCost, 0.0f) << k.farmType;
    EXPECT_GE(k.ActiveTime, 0) << k.farmType;
  }
}

// Walks each kind from level 1 along the level-up prices: every level a farm can reach has a row, the
// tier ends at a row with price 0, and no row sits past that top level or outside the known kinds.
TEST_P(GameDataTest, EveryReachableFarmLevelHasARowAndEachTierEndsAtPriceZero) {
  const auto& kinds = Rows<FarmActiveTbl>();
  const FarmTbl* farms = TableManager::GetTable<FarmTbl>();
  ASSERT_NE(farms, nullptr);
  // Filled by the walk and then used as the upper bound for each row in the second pass.
  std::map<int32_t, int32_t> topLevel;
  for (const FarmActiveConfig& kind : kinds) {
    int32_t lv = 1;
    const FarmConfig* row = farms->GetConfig(kind.farmType, lv);
    ASSERT_NE(row, nullptr) << "farm " << kind.farmType << " has no level 1";
    // With prices 100, 200 and 0 the walk stops at level 3, which becomes the top level. A missing
    // row also stops it, after the gap has been reported. Comparing a float with zero exactly is
    // fine here, because zero is a marker in the table and not a computed result.
    while (row && row->farmCost != 0.0f) {
      EXPECT_GT(row->farmCost, 0.0f) << kind.farmType << "/" << lv;
      // The level is raised before the lookup, so the message below names the level that has no
      // row.
      row = farms->GetConfig(kind.farmType, ++lv);
      EXPECT_NE(row, nullptr) << "farm " << kind.farmType << " can reach level " << lv << " but has no row";
    }
    topLevel[kind.farmType] = lv;
  }
  // The walk sees only rows it can reach by key. This second pass goes over the raw list and so
  // finds repeated rows, unknown kinds and rows beyond the top.
  std::set<std::pair<int32_t, int32_t>> seen;
  for (const FarmConfig& r : farms->list) {
    const auto where = std::to_string(r.farmType) + "/" + std::to_string(r.farmLevel);
    EXPECT_TRUE(seen.insert({r.farmType, r.farmLevel}).second) << "repeated row " << where;
    // Must come before topLevel is read with [], which would silently add an unknown kind with top
    // level 0.
    ASSERT_TRUE(topLevel.count(r.farmType)) << "row of an unknown farm kind " << where;
    EXPECT_GE(r.farmLevel, 1) << where;
    EXPECT_LE(r.farmLevel, topLevel[r.farmType]) << "row past the top of its tier " << where;
    EXPECT_GE(r.animalNum, 1) << where;
    EXPECT_GE(r.animalStarNum, 0) << where;
    EXPECT_LE(r.animalStarNum, r.animalNum) << where;
    EXPECT_GT(r.inCome, 0.0f) << where;
    EXPECT_GT(r.aniSpeedUp, 0.0f) << where;
    EXPECT_GT(r.EggTime, 0) << where;
  }
}

TEST_P(GameDataTest, PlayerLevelsRunWithoutGapsAndOpenEveryLaterFarmOnce) {
  const auto& levels = Rows<LevelUpTbl>();
  const auto kinds = static_cast<int32_t>(Rows<FarmActiveTbl>().size());
  // Maps a farm kind to the player level that opens it.
  std::map<int32_t, int32_t> unlockOf;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelUpConfig& l = levels[i];
    EXPECT_EQ(l.Level, static_cast<int32_t>(i + 1));
    EXPECT_GT(l.LevelUpExp, 0.0f) << l.Level;
    EXPECT_GE(l.RewardNum, 0.0f) << l.Level;
    EXPECT_GE(l.EggReward, 0.0f) << l.Level;
    EXPECT_TRUE(l.AdProp1 >= 0 && l.AdProp1 <= 100) << l.Level;
    EXPECT_TRUE(l.AdProp2 >= 0 && l.AdProp2 <= 100) << l.Level;
    // FarmType 0 marks a level that opens no farm, so the two checks below do not apply to it.
    if (l.FarmType == 0) continue;
    EXPECT_TRUE(l.FarmType >= 1 && l.FarmType <= kinds) << "level " << l.Level << " opens unknown farm";
    // emplace refuses a kind that is already present, which is how a second unlock is noticed; the
    // first level stays recorded.
    EXPECT_TRUE(unlockOf.emplace(l.FarmType, l.Level).second) << "farm " << l.FarmType << " opens twice";
  }
  int32_t previous = 0;
  // Starts at 2, so no player level has to open farm 1. If farms 2 and 3 open at levels 3 and 5,
  // farm 4 must open at level 6 or later.
  for (int32_t kind = 2; kind <= kinds; ++kind) {
    // Stops before the [] lookups below, which would insert level 0 for a kind that has no unlock.
    ASSERT_TRUE(unlockOf.count(kind)) << "no player level opens farm " << kind;
    EXPECT_GT(unlockOf[kind], previous) << "farm " << kind << " opens before an earlier kind";
    previous = unlockOf[kind];
  }
}

TEST_P(GameDataTest, StoreLevelsRunWithoutGapsAndOnlyTheTopIsFree) {
  const auto& store = Rows<StoreTbl>();
  ASSERT_FALSE(store.empty());
  for (size_t i = 0; i < store.size(); ++i) {
    const StoreConfig& s = store[i];
    EXPECT_EQ(s.ID, static_cast<int32_t>(i + 1));
    EXPECT_GT(s.perIncome, 0.0f) << s.ID;
    // A limit equal to perIncome is still accepted.
    EXPECT_GE(s.storageLimit, s.perIncome) << s.ID;
    EXPECT_GT(s.speed, 0.0f) << s.ID;
    EXPECT_FALSE(s.planeRes.empty()) << s.ID;
    // Price 0 marks the top level, as in the farm tiers. With three levels, indexes 0 and 1 need a
    // price above 0 and index 2 must be exactly 0.
    if (i + 1 < store.size()) EXPECT_GT(s.cost, 0.0f) << "store level " << s.ID << " would upgrade for free";
    else EXPECT_EQ(s.cost, 0.0f) << "the top store level has no next level to buy";
  }
}

// The tutorial buys farm 1's first level-up and the first store upgrade without a gold check.
TEST_P(GameDataTest, StartingGoldPaysForTheTutorialPurchases) {
  const FarmTbl* farms = TableManager::GetTable<FarmTbl>();
  const StoreTbl* store = TableManager::GetTable<StoreTbl>();
  // The rows are looked up through these pointers next, so a missing table has to end the test
  // here.
  ASSERT_TRUE(farms && store);
  const FarmConfig* farm1 = farms->GetConfig(1, 1);
  const StoreConfig* store1 = store->GetConfig(1);
  ASSERT_TRUE(farm1 && store1);
  // Both purchases come out of the same starting gold, so the prices are added: 300 and 500 would
  // need an InitMoney of at least 800. The default of 1000 applies only if the key is absent,
  // which the settings test reports.
  EXPECT_GE(static_cast<float>(Config::Get<int32_t>("InitMoney", 1000)), farm1->farmCost + store1->cost);
}

TEST_P(GameDataTest, WithdrawalTiersHaveSmallOrderedIdsAndMatchingLists) {
  const auto& tiers = Rows<WithDrawTbl>();
  // Starts at 0, so the first tier needs a positive id. The strict comparison below also rejects a
  // repeated id.
  int32_t previous = 0;
  for (const WithDrawConfig& t : tiers) {
    EXPECT_TRUE(t.id >= 1 && t.id < 10) << "tier id " << t.id << " does not fit the request id";
    EXPECT_GT(t.id, previous) << "tiers must be listed by rising id";
    previous = t.id;
    EXPECT_GT(t.amount, 0.0f) << t.id;
    const auto costs = ParseIntList(t.costAdCoin);
    const auto levels = ParseIntList(t.songCount);
    // Both lists are dereferenced below, so a text that does not parse must end the test first.
    ASSERT_TRUE(costs.has_value()) << "costAdCoin of tier " << t.id << ": " << t.costAdCoin;
    ASSERT_TRUE(levels.has_value()) << "songCount of tier " << t.id << ": " << t.songCount;
    // The two lists are parallel: each cost has a level entry at the same position.
    EXPECT_EQ(costs->size(), levels->size()) << "tier " << t.id;
    // A maxCount of -1 needs one entry and a positive maxCount needs that many, so 3 goes with
    // lists such as "10,20,30". For 0 only the equal length of the two lists is checked.
    if (t.maxCount == -1) {
      EXPECT_EQ(costs->size(), 1u) << "a one-off tier has one threshold";
    } else if (t.maxCount > 0) {
      EXPECT_EQ(costs->size(), static_cast<size_t>(t.maxCount)) << "tier " << t.id;
    }
    // Equal neighbours are allowed, so 3,3,5 passes and 3,2,5 fails. The costs have no such rule.
    EXPECT_TRUE(std::is_sorted(levels->begin(), levels->end())) << "tier " << t.id;
  }
}

TEST_P(GameDataTest, TasksAreUniqueAndChainOnlyToKnownTasks) {
  const auto& tasks = Rows<TaskTbl>();
  // Holds pointers into the table's own list, which stay valid because nothing reloads the tables
  // during the test. The map is filled completely before the second loop, so a task may name a
  // predecessor that is listed after it.
  std::map<std::string, const TaskConfig*> byId;
  for (const TaskConfig& t : tasks) {
    EXPECT_FALSE(t.taskId.empty());
    EXPECT_TRUE(byId.emplace(t.taskId, &t).second) << "repeated task " << t.taskId;
  }
  for (const TaskConfig& t : tasks) {
    EXPECT_TRUE(t.preTaskId.empty() || byId.count(t.preTaskId))
        << t.taskId << " waits for an unknown task " << t.preTaskId;
    EXPECT_TRUE(t.taskType >= 1 && t.taskType <= 7 && t.taskType != 4) << t.taskId << " counts nothing";
    EXPECT_TRUE(t.tabType >= 1 && t.tabType <= 3) << t.taskId;
    EXPECT_GT(t.needCount, 0) << t.taskId;
    EXPECT_TRUE(t.rewardType == kMoney || t.rewardType == kGold) << t.taskId << " pays nothing";
    EXPECT_GT(t.rewardCount, 0) << t.taskId;
    EXPECT_TRUE(t.window.empty() || kScreens.count(t.window)) << t.taskId << " opens " << t.window;
    // A chain must end: following predecessors never comes back to the task.
    std::set<std::string> visited{t.taskId};
    // The walk starts at the predecessor and ends at an id that is not in the map, normally the
    // empty one of a first task. If A waits for B and B for A, visited goes from {A} to {A, B} and
    // the next insert of A fails. The fatal assertion is also what stops the loop, which would
    // otherwise circle without end.
    for (auto it = byId.find(t.preTaskId); it != byId.end(); it = byId.find(it->second->preTaskId))
      ASSERT_TRUE(visited.insert(it->first).second) << "task chain loops through " << t.taskId;
  }
}

TEST_P(GameDataTest, SevenDayGoalsHaveOneGoalPerDayAndTypeThatCanBeReached) {
  const auto& goals = Rows<SevenGoalTbl>();
  const auto kinds = static_cast<int32_t>(Rows<FarmActiveTbl>().size());
  // Day and type together identify a goal, so the same type may return on another day but not
  // twice on one day.
  std::set<std::pair<int32_t, int32_t>> seen;
  int32_t score = 0;
  for (const SevenGoalConfig& g : goals) {
    const auto where = "day " + std::to_string(g.day) + " type " + std::to_string(g.type);
    EXPECT_TRUE(g.day >= 1 && g.day <= 7) << where;
    EXPECT_TRUE(seen.insert({g.day, g.type}).second) << "two goals for " << where;
    // Types 1 ad, 2 level, 3 farm opened, 5 sign-in; nothing counts type 4.
    EXPECT_TRUE(g.type == 1 || g.type == 2 || g.type == 3 || g.type == 5) << where;
    // For type 3 the index is a farm kind and must exist in the farm table; kind 1 is not accepted
    // as a goal. For the other types the index is not checked.
    if (g.type == 3) {
      EXPECT_TRUE(g.index >= 2 && g.index <= kinds) << where << " counts farm " << g.index;
    }
    EXPECT_GT(g.maxProgress, 0) << where;
    EXPECT_TRUE(g.rewardType == kMoney || g.rewardType == kGold) << where;
    EXPECT_FALSE(g.desc.empty()) << where;
    score += g.score;
  }
  const auto& prizes = Rows<SevenGoalWithDrawItemTbl>();
  // Guards the call to front() below, which is undefined on an empty list.
  ASSERT_FALSE(prizes.empty());
  // Compares the first prize with the score of all goals together. Goals worth 10, 20 and 30 allow
  // a prize at 60 but not at 61.
  EXPECT_LE(prizes.front().maxProgress, score) << "the seven-day prize needs more score than the goals give";
}

TEST_P(GameDataTest, SignInCoversTheLongestMonth) {
  const auto& days = Rows<SignTbl>();
  // More than 31 rows are accepted, provided the days go on counting without a gap from 1.
  EXPECT_GE(days.size(), 31u);
  for (size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(days[i].day, static_cast<int32_t>(i + 1));
    EXPECT_GT(days[i].rewardCount, 0) << days[i].day;
    EXPECT_FALSE(days[i].rewardIcon.empty()) << days[i].day;
  }
}

TEST_P(GameDataTest, RouletteWheelsCarryEightSlotsInOrder) {
  const auto& gold = Rows<RouletteTbl>();
  // A fatal check, so the slot loop runs only on a wheel of exactly eight.
  ASSERT_EQ(gold.size(), 8u);
  for (size_t i = 0; i < gold.size(); ++i) {
    // Slots count from 0, unlike farm kinds, levels and days, which count from 1.
    EXPECT_EQ(gold[i].index, static_cast<int32_t>(i));
    EXPECT_GT(gold[i].weight, 0) << i;
    EXPECT_GT(gold[i].count, 0) << i;
    EXPECT_TRUE(gold[i].rewardType == kMoney || gold[i].rewardType == kGold) << i;
  }
  const auto& adCoins = Rows<RouletteAdCoinsTbl>();
  // This wheel may have fewer than eight slots, but not none.
  ASSERT_TRUE(!adCoins.empty() && adCoins.size() <= 8u);
  for (size_t i = 0; i < adCoins.size(); ++i) {
    EXPECT_EQ(adCoins[i].index, static_cast<int32_t>(i));
    EXPECT_GT(adCoins[i].count, 0) << i;
    // Code 3 is valid on this wheel only, and money is not a prize here.
    EXPECT_TRUE(adCoins[i].rewardType == kGold || adCoins[i].rewardType == kAdCoin) << i;
  }
}

TEST_P(GameDataTest, WithdrawVideoRewardsFillUpAndAllowAWithdrawal) {
  std::set<int32_t> ids;
  for (const WithDrawVideoConfig& v : Rows<WithDrawVideoTbl>()) {
    EXPECT_TRUE(ids.insert(v.id).second) << v.id;
    EXPECT_GT(v.amount, 0.0f) << v.id;
    // Together with the next two checks this gives 0 < min <= max <= 1. Equal bounds pass and
    // stand for a fixed ratio.
    EXPECT_GT(v.randomRatioMin, 0.0f) << v.id;
    EXPECT_LE(v.randomRatioMin, v.randomRatioMax) << v.id;
    EXPECT_LE(v.randomRatioMax, 1.0f) << v.id;
    // At least one withdrawal must be possible. The upper limit of 99 is checked in the test on
    // withdrawal numbers.
    EXPECT_GE(v.number, 1) << v.id;
  }
}

// Every withdrawal the game can ask the server for has one number, and no number means two things:
// tier withdrawals are tier id x 100 + n, daily benefits reward id x 100 + n, seven-day items their
// own range.
TEST_P(GameDataTest, TheThreeKindsOfWithdrawalNeverShareANumber) {
  // Remembers who took each number first, so a clash can name both sides.
  std::map<int64_t, std::string> owner;
  // Captures owner by reference, so claims add up across the three loops. The third withdrawal of
  // tier 2 takes 203; a daily benefit with id 2 and three withdrawals would ask for 203 as well
  // and fail.
  auto claim = [&](int64_t number, const std::string& what) {
    EXPECT_GT(number, 0) << what;
    // Numbers are computed in 64 bits, so one that is too large for int32_t fails this check
    // instead of overflowing before it.
    EXPECT_LE(number, int64_t{INT32_MAX}) << what;
    // When the number is taken, emplace changes nothing and returns the existing entry, so the
    // message shows the earlier owner next to the new one.
    const auto [it, fresh] = owner.emplace(number, what);
    EXPECT_TRUE(fresh) << "withdrawal number " << number << " is " << it->second << " and " << what;
  };
  for (const WithDrawConfig& t : Rows<WithDrawTbl>()) {
    // A one-off tier, marked -1, still uses one number. A maxCount of 0 claims none.
    const int32_t count = t.maxCount == -1 ? 1 : t.maxCount;
    // The withdraw button sends tiers below 10 only; a position above 99 would be the next tier's.
    EXPECT_TRUE(t.id >= 1 && t.id <= 9) << "tier " << t.id;
    EXPECT_LE(count, 99) << "tier " << t.id;
    for (int32_t n = 1; n <= count; ++n)
      claim(int64_t{t.id} * 100 + n, "withdrawal " + std::to_string(n) + " of tier " + std::to_string(t.id));
  }
  for (const WithDrawVideoConfig& v : Rows<WithDrawVideoTbl>()) {
    EXPECT_GE(v.id, 1) << "daily benefit " << v.id;
    // Keeps the position within the two digits left by id x 100: a 101st withdrawal of benefit 1
    // would be 201, the first of benefit 2.
    EXPECT_LE(v.number, 99) << "daily benefit " << v.id;
    for (int32_t n = 1; n <= v.number; ++n)
      claim(int64_t{v.id} * 100 + n, "withdrawal " + std::to_string(n) + " of daily benefit " + std::to_string(v.id));
  }
  for (const SevenGoalWithDrawItemConfig& item : Rows<SevenGoalWithDrawItemTbl>()) {
    EXPECT_GE(item.id, 1) << "seven-day item " << item.id;
    // Widened to 64 bits before the addition, so the sum cannot overflow ahead of the range check
    // in claim.
    claim(int64_t{SevenDraw::WithDrawNumberBase} + item.id, "seven-day item " + std::to_string(item.id));
  }
}

// The audit build shows no cash: rewards are gold and no record text speaks of red packets or yuan.
using AuditDataTest = GameDataTest;
// The alias gives the same fixture a second suite name. The tests under that name therefore get
// the Audit parameter alone, while those of GameDataTest run in both modes.
INSTANTIATE_TEST_SUITE_P(AuditOnly, AuditDataTest, ::testing::Values(Mode{"Audit", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AuditDataTest, AuditTablesPayGoldInsteadOfMoney) {
  // A plain substring search, so a longer word that merely contains one of these characters is
  // refused too.
  auto cashless = [](const std::string& text) { return !Contains(text, "红包") && !Contains(text, "元"); };
  for (const TaskConfig& t : Rows<TaskTbl>()) {
    EXPECT_NE(t.rewardType, kMoney) << t.taskId;
    EXPECT_TRUE(cashless(t.rewardName) && cashless(t.desc)) << t.taskId;
  }
  for (const SevenGoalConfig& g : Rows<SevenGoalTbl>()) EXPECT_NE(g.rewardType, kMoney) << g.day << "/" << g.type;
  for (const RouletteConfig& r : Rows<RouletteTbl>()) {
    EXPECT_NE(r.rewardType, kMoney) << r.index;
    EXPECT_TRUE(cashless(r.rewardName)) << r.index;
  }
  // The sign-in table is compared with its own constant for money and not with kMoney.
  for (const SignConfig& s : Rows<SignTbl>()) EXPECT_NE(s.rewardType, SignTbl::RewardType_Money) << s.day;
}

// ------------------------------------------------------------------ settings

TEST_P(GameDataTest, EverySettingTheCodeReadsIsPresentAndConverts) {
  // Covers the keys that the code reads, not all rows of the table, so a row that nothing reads
  // may hold other text.
  for (const SettingKey& s : kSettingKeys) {
    SCOPED_TRACE(s.key);
    // Presence is checked apart from conversion, so a missing key is not mistaken for a bad value.
    // It ends the test at the first missing key.
    ASSERT_NE(TableManager::GetTable<ConfigTbl>()->GetConfig(std::string(s.key)), nullptr) << "missing";
    switch (s.type) {
      case SettingType::Int:
        // No default is passed here or in the other cases, so the value has to come from the
        // table.
        EXPECT_NO_THROW(Config::Get<int32_t>(s.key));
        break;
      case SettingType::Float:
        EXPECT_NO_THROW(Config::Get<float>(s.key));
        break;
      case SettingType::String:
        EXPECT_NO_THROW(Config::Get<std::string>(s.key));
        break;
      case SettingType::FloatAndInt:
        EXPECT_NO_THROW(Config::Get<float>(s.key));
        EXPECT_NO_THROW(Config::Get<int32_t>(s.key));
        break;
    }
  }
  // Reading it as a string proves nothing about its pieces, so the list is parsed as well.
  // "4,7,10" passes and "4,7," does not.
  EXPECT_TRUE(ParseIntList(Config::Get<std::string>("RouletteAdCountList")).has_value());
  // Strictly less: an equal minimum and maximum fail.
  EXPECT_LT(Config::Get<int32_t>("FarmMinRed"), Config::Get<int32_t>("FarmMaxRed"));
  std::set<std::string> keys;
  // A lookup returns the first of repeated keys, so a second row would be ignored without notice;
  // an editor could change it and see no effect.
  for (const ConfigConfig& c : Rows<ConfigTbl>()) EXPECT_TRUE(keys.insert(c.key).second) << "repeated " << c.key;
}

// ------------------------------------------------------------------ localisation

class GameTextTest : public ::testing::Test {
 protected:
  // Takes the file name without folder and extension. A missing file is recorded as a failure and
  // gives an empty map, so the caller can go on. raw receives the text as it was read, before
  // parsing trims lines and drops comments.
  static std::map<std::string, std::string> Load(const char* name, std::string* raw = nullptr) {
    const auto text = eng::Resources::LoadText(std::string("Config/") + name + ".txt");
    EXPECT_TRUE(text.has_value()) << name;
    if (!text) return {};
    if (raw) *raw = *text;
    return ParseTexts(*text);
  }
  // "xrhlr_" + reward type of every seven-day goal of both modes: the goal rows build these keys.
  static std::set<std::string> GoalRewardKeys() {
    // A set, because many goals in both modes share a reward type: types 1, 2 and 2 give just
    // xrhlr_1 and xrhlr_2.
    std::set<std::string> keys;
    for (const char* folder : {"Config/", "Config_Audit/"}) {
      // Empties the registry before each folder, so the rows read below come from this mode's file
      // and not from the previous one.
      TableManager::Clear();
      const auto text = eng::Resources::LoadText(std::string(folder) + "SevenGoal.json");
      EXPECT_TRUE(text.has_value()) << folder;
      if (!text) continue;
      TableManager::GetDataFromJson({"SevenGoal", *text});
      for (const SevenGoalConfig& g : TableManager::GetTable<SevenGoalTbl>()->list)
        keys.insert("xrhlr_" + std::to_string(g.rewardType));
    }
    // The last mode's table must not stay registered for later tests.
    TableManager::Clear();
    return keys;
  }
};

TEST_F(GameTextTest, BothTextFilesHoldEveryKeyTheCodeShowsWithItsPlaceholders) {
  testing_support::LogCapture log;
  std::vector<TextKey> keys(std::begin(kTextKeys), std::end(kTextKeys));
  const std::set<std::string> goalKeys = GoalRewardKeys();
  // TextKey stores bare pointers, so these strings must outlive keys. The vector is complete
  // before the first c_str() is taken and is not changed afterwards, since a reallocation could
  // leave the pointers dangling.
  std::vector<std::string> goalKeyNames(goalKeys.begin(), goalKeys.end());
  // The goal rows pass one value, so these texts may use {0} at most.
  for (const std::string& k : goalKeyNames) keys.push_back({k.c_str(), 1});

  for (const char* file : {kLocalizationText, kLocalizationTextAudit}) {
    SCOPED_TRACE(file);
    std::string raw;
    const auto texts = Load(file, &raw);
    // rfind at position 0 returns 0 only if the file begins with these three bytes. ParseTexts
    // does not trim them, so they would stick to the first line and its key would not be found.
    EXPECT_NE(raw.rfind("\xEF\xBB\xBF", 0), 0u) << "the file must not start with a byte-order mark";
    for (const TextKey& k : keys) {
      const auto it = texts.find(k.key);
      // Records the failure and goes on, so one run lists all missing keys of both files.
      if (it == texts.end()) {
        ADD_FAILURE() << "missing key " << k.key;
        continue;
      }
      // A text without placeholders gives -1 and passes even for args 0. With args 1, {0} passes
      // and {1} fails.
      EXPECT_LT(HighestPlaceholder(it->second), k.args)
          << k.key << " = " << it->second << " uses a value the caller does not pass";
    }
  }
}

TEST_F(GameTextTest, TheAuditTextsHaveTheSameKeysAndShowNoCash) {
  const auto normal = Load(kLocalizationText);
  const auto audit = Load(kLocalizationTextAudit);
  // Only the keys are compared between the files, since the wording is meant to differ.
  std::set<std::string> normalKeys, auditKeys;
  for (const auto& [k, v] : normal) normalKeys.insert(k);
  for (const auto& [k, v] : audit) {
    auditKeys.insert(k);
    // Besides the two words refused in the audit tables, the texts must not contain 提现 either.
    EXPECT_FALSE(Contains(v, "红包") || Contains(v, "元") || Contains(v, "提现")) << k << " = " << v;
  }
  // Keys with an empty value were dropped by ParseTexts, so a text left blank in one file shows up
  // here as a difference.
  EXPECT_EQ(normalKeys, auditKeys);
}

}  // namespace
