/*
 * Follows table data from JSON text to typed records. Text comes in from an asset folder at Init,
 * from an override in the settings store, from a refresh of one table or from an update package;
 * once parsed and checked it is registered under a class name such as FarmTbl, and lookups read
 * that static registry. Tests prepare assets and overrides, load, and then compare the registry,
 * the settings store and the captured error log. An override must be stored before its table is
 * loaded. Tests that loop over cases clear the registry in each round, because it outlives a
 * round.
 */
#include "foundation/TableManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/io/SettingsStore.h"
#include "foundation/Config.h"
#include "foundation/LocalizationFiles.h"
#include "foundation/LocalizationManager.h"
#include "foundation/SettingKeys.h"
#include "foundation/tables/ConfigTbl.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/LevelUpTbl.h"
#include "foundation/tables/StoreTbl.h"
#include "foundation/tables/TaskTbl.h"
#include "services/SDKManager.h"
#include "tests/support/TableFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Two levels of one farm type with different incomes. Several tests replace this table with a
// single row, so a list of 2 rows means the shipped text is in use.
const char* kFarm = R"([{"farmType":1,"farmLevel":1,"inCome":2.5},{"farmType":1,"farmLevel":2,"inCome":4}])";
const char* kStore = R"([{"ID":1,"storageLimit":100,"planeRes":"plane1"}])";
const char* kLevels = R"([{"Level":1,"LevelUpExp":50},{"Level":2,"LevelUpExp":80}])";

// A settings table with every setting the game reads (each "1"), with some values changed and some
// keys left out.
std::string SettingsText(const std::map<std::string, std::string>& changed = {},
                         const std::set<std::string>& dropped = {}) {
  // The rows follow SettingKeys::All(), so a setting added there is covered here without an edit.
  // A key that is in both arguments is left out, and a changed key that is not in the list has no
  // effect.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const SettingKey& k : SettingKeys::All()) {
    if (dropped.count(k.key)) continue;
    const auto it = changed.find(k.key);
    rows.push_back({{"key", k.key}, {"value", it == changed.end() ? "1" : it->second}});
  }
  return rows.dump();
}

// Rows of record R, each with every field (the record's defaults) and the given values.
template <typename R>
std::string Rows(const std::vector<nlohmann::ordered_json>& values) {
  // The braces at the call sites nest as list of rows, row, then key and value: ({{{"farmType",
  // 7}, {"farmLevel", 1}}}) is one row with two fields set and the rest at their defaults.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const auto& v : values) {
    nlohmann::ordered_json row = R{};
    // update() overwrites fields that exist and adds those that don't, so a misspelt field name
    // ends up as an extra key and the real field keeps its default.
    row.update(v);
    rows.push_back(row);
  }
  return rows.dump();
}

// Names are asset names such as "Farm", not class names such as "FarmTbl". Items keep the order
// given, which some tests below depend on.
TableJson Package(const std::vector<std::pair<std::string, std::string>>& items) {
  TableJson package;
  for (const auto& [name, value] : items) package.TableList.push_back({name, value});
  return package;
}

// Names come in the registry's own order, and the tests compare them with the order included.
std::vector<std::string> RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& [name, tbl] : TableManager::allDics()) names.push_back(name);
  return names;
}

// Two ways of loading are used below: WriteAsset puts a file into an asset folder for a later Init
// to read, while Load hands one named text to the loader at once.
class TableManagerTest : public testing_support::TableTest {};

TEST_F(TableManagerTest, InitInNormalModeLoadsConfigAndSkipsTheLocalisationFiles) {
  LogCapture log;
  WriteAsset("Config", "Farm.json", kFarm);
  WriteAsset("Config", "Store.json", kStore);
  // This text is not JSON. If Init tried to read it as a table it would log an error, and the
  // check for an empty log at the end would fail.
  WriteAsset("Config", std::string(kLocalizationText) + ".txt", "gold_notEnough=金币不足\n");
  WriteAsset("Config", std::string(kLocalizationTextAudit) + ".txt", "gold_notEnough=金币不足\n");
  // Sits in the audit folder, so LevelUpTbl must be absent from the names below.
  WriteAsset("Config_Audit", "LevelUp.json", kLevels);

  TableManager::Init();  // no bridge at all counts as normal mode

  EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"FarmTbl", "StoreTbl"}));
  const FarmTbl* farm = TableManager::GetTable<FarmTbl>();
  ASSERT_NE(farm, nullptr);
  ASSERT_EQ(farm->list.size(), 2u);
  EXPECT_EQ(farm->list[1].farmLevel, 2);  // file order
  EXPECT_FLOAT_EQ(farm->list[1].inCome, 4.0f);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TableManagerTest, InitInAuditModeParsesEveryAssetOfTheAuditFolderAndDropsNormalTables) {
  LogCapture log;
  WriteAsset("Config", "Farm.json", kFarm);
  WriteAsset("Config_Audit", "LevelUp.json", kLevels);
  // The audit folder has no exception for the localisation file: it is taken for a table, and the
  // error names the class zhhansTbl.
  WriteAsset("Config_Audit", std::string(kLocalizationText) + ".txt", "a=b\n");
  TableManager::Init();
  ASSERT_EQ(RegisteredNames(), std::vector<std::string>{"FarmTbl"});
  // Taken before the second Init, to be read again after FarmTbl has left the registry.
  const FarmConfig* kept = TableManager::GetTable<FarmTbl>()->GetConfig(1, 1);

  eng::Node root("root");
  root.AddComponent<SDKManager>()->SetInAudit(true);
  TableManager::Init();

  EXPECT_EQ(RegisteredNames(), std::vector<std::string>{"LevelUpTbl"});
  EXPECT_TRUE(log.ExpectError("获取表格出错，请检查是否有该表格zhhansTbl ,并生成了相关的类"));
  // A record taken before the reload still reads (the old table is retired, not freed).
  EXPECT_FLOAT_EQ(kept->inCome, 2.5f);
}

TEST_F(TableManagerTest, AFolderWithoutAssetsIsLoggedAndLeavesTheRegistryEmpty) {
  LogCapture log;
  // Without a table loaded beforehand, the empty registry at the end would not show that Init
  // drops the old tables even when it finds no new ones.
  Load("Farm", kFarm);
  TableManager::Init();
  EXPECT_TRUE(log.ExpectError("加载资源出错 请检查路径或者名字是否正确 :Config"));
  EXPECT_TRUE(TableManager::allDics().empty());
}

TEST_F(TableManagerTest, TextThatIsNoTableOfTheKindIsSkippedAndLoadingGoesOn) {
  struct Case {
    const char* what;
    const char* text;
  };
  // Rejection is strict: a null does not fall back to the field's default, and text after a
  // complete array spoils the whole table, although a parser that stops at the first value would
  // accept it.
  const Case cases[] = {
      {"not JSON", R"([{"farmType":1,)"},
      {"wrong field type", R"([{"farmType":"one"}])"},
      {"null field", R"([{"farmType":null}])"},
      {"not an array", R"({"farmType":1})"},
      {"array of numbers", "[1,2]"},
      {"empty text", ""},
      {"trailing text", R"([{"farmType":1}] ] [)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableManager::Clear();
    LogCapture log;
    WriteAsset("Config", "Farm.json", c.text);
    // A good table beside the bad one shows that a failure skips one asset and does not end the
    // loading.
    WriteAsset("Config", "Store.json", kStore);
    TableManager::Init();
    EXPECT_TRUE(log.ExpectError("获取表格出错，生成的json有误 Farm"));
    EXPECT_EQ(RegisteredNames(), std::vector<std::string>{"StoreTbl"});
  }
}

TEST_F(TableManagerTest, RecordsKeepDefaultsForAbsentKeysAndIgnoreUnknownOnes) {
  LogCapture log;
  // Unknown keys are skipped whatever the type of their value, here an array.
  Load("Store", R"([{"ID":3,"unknownKey":[1,2],"Speed":9}])");
  const StoreConfig* s = TableManager::GetConfig<StoreTbl>(3);
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->speed, 0.0f);  // "Speed" is not "speed": keys are case-sensitive
  EXPECT_EQ(s->planeRes, "");
}

TEST_F(TableManagerTest, UnknownTableNamesAreLoggedWithTheirClassName) {
  LogCapture log;
  // The class name is the asset name with "Tbl" added and nothing checked: "Farms" gives FarmsTbl,
  // and an empty name gives plain Tbl. Load and RefreshTbl report an unknown class in the same
  // way.
  Load("Farms", kFarm);
  TableManager::RefreshTbl("", "[]");
  EXPECT_TRUE(log.ExpectError("获取表格出错，请检查是否有该表格FarmsTbl ,并生成了相关的类"));
  EXPECT_TRUE(log.ExpectError("获取表格出错，请检查是否有该表格Tbl ,并生成了相关的类"));
  EXPECT_TRUE(TableManager::allDics().empty());
  EXPECT_EQ(TableManager::GetTblClassName(""), "Tbl");
  EXPECT_EQ(TableManager::GetTblClassName("Farm"), "FarmTbl");
}

TEST_F(TableManagerTest, AnEmptyArrayIsARegisteredTableWithoutRecords) {
  LogCapture log;
  Load("LevelUp", "[]");
  // An empty table differs from an absent one: GetTable returns it, and the lookups below log a
  // missing record instead of a missing table.
  const LevelUpTbl* tbl = TableManager::GetTable<LevelUpTbl>();
  ASSERT_NE(tbl, nullptr);
  EXPECT_TRUE(tbl->list.empty());
  EXPECT_EQ(TableManager::GetConfig<LevelUpTbl>(5), nullptr);
  EXPECT_TRUE(log.ExpectError("没有找到id为5的LevelUpTbl数据"));
  // The search by condition has a message of its own, as there is no id to name.
  EXPECT_EQ(TableManager::GetConfig<LevelUpTbl>([](const LevelUpConfig& c) { return c.Level > 0; }), nullptr);
  EXPECT_TRUE(log.ExpectError("没有找到匹配的LevelUpTbl数据"));
}

TEST_F(TableManagerTest, TwoAssetsOfOneClassKeepTheFirst) {
  LogCapture log;
  Load("Farm", kFarm);
  // Were the second text taken, the list would be empty instead of holding 2 rows.
  Load("Farm", "[]");
  EXPECT_TRUE(log.ExpectError("获取表格出错，字典中已存在表格 Farm"));
  EXPECT_EQ(TableManager::GetTable<FarmTbl>()->list.size(), 2u);
}

TEST_F(TableManagerTest, AStoredOverrideReplacesTheAssetTextUnlessEmpty) {
  LogCapture log;
  // One row of type 7 against two shipped rows of type 1: a size of 1 below shows that the
  // override replaces the asset and is not merged with it.
  eng::Settings().SetString("Farm", Rows<FarmConfig>({{{"farmType", 7}, {"farmLevel", 1}}}));
  eng::Settings().SetString("Store", "");
  Load("Farm", kFarm);
  Load("Store", kStore);
  EXPECT_EQ(TableManager::GetTable<FarmTbl>()->list.size(), 1u);
  EXPECT_EQ(TableManager::GetTable<FarmTbl>()->list[0].farmType, 7);
  EXPECT_EQ(TableManager::GetTable<StoreTbl>()->list[0].planeRes, "plane1");
}

TEST_F(TableManagerTest, AnOverrideInAuditModeUsesTheSameAssetName) {
  LogCapture log;
  eng::Node root("root");
  root.AddComponent<SDKManager>()->SetInAudit(true);
  WriteAsset("Config_Audit", "Store.json", kStore);
  // The settings key carries no mode, so one stored text serves the normal and the audit folder
  // alike. The localisation audit file differs here, as it ignores the stored copy.
  eng::Settings().SetString("Store", Rows<StoreConfig>({{{"ID", 1}, {"planeRes", "downloaded"}}}));
  TableManager::Init();
  EXPECT_EQ(TableManager::GetConfig<StoreTbl>(1)->planeRes, "downloaded");
}

TEST_F(TableManagerTest, ADamagedOverrideFallsBackToTheAsset) {
  LogCapture log;
  eng::Settings().SetString("Farm", "[{broken");
  Load("Farm", kFarm);
  // The error is about the stored text. The asset is read after it, which is why the table below
  // has its 2 rows.
  EXPECT_TRUE(log.ExpectError("获取表格出错，生成的json有误 Farm"));
  ASSERT_NE(TableManager::GetTable<FarmTbl>(), nullptr);
  EXPECT_EQ(TableManager::GetTable<FarmTbl>()->list.size(), 2u);
  EXPECT_EQ(eng::Settings().GetString("Farm"), "[{broken");  // kept for a later package to replace
}

TEST_F(TableManagerTest, RefreshTblReplacesOrAddsAndKeepsTheOldTableOnBadText) {
  LogCapture log;
  Load("Farm", kFarm);
  // Points into the table that the next call replaces. The old table has to stay alive, or the
  // read after the refresh would touch freed memory.
  const FarmConfig* before = TableManager::GetTable<FarmTbl>()->GetConfig(1, 2);

  TableManager::RefreshTbl("Farm", R"([{"farmType":2,"farmLevel":1}])");
  EXPECT_EQ(TableManager::GetTable<FarmTbl>()->list.size(), 1u);
  EXPECT_FLOAT_EQ(before->inCome, 4.0f);  // still readable after the replacement

  TableManager::RefreshTbl("Farm", R"([{"farmType":"x"}])");
  // A refresh quotes the rejected text itself in the error, whereas loading an asset names the
  // asset.
  EXPECT_TRUE(log.ExpectError(R"(获取表格出错，生成的json有误 [{"farmType":"x"}])"));
  EXPECT_EQ(TableManager::GetTable<FarmTbl>()->list[0].farmType, 2);

  // No Store table is registered yet, so this refresh adds one.
  TableManager::RefreshTbl("Store", kStore);
  EXPECT_NE(TableManager::GetTable<StoreTbl>(), nullptr);
}

TEST_F(TableManagerTest, AnUpdatePackageStoresEveryItemAndRoutesTheLocalisationText) {
  LogCapture log;
  Load("Farm", kFarm);
  WriteAsset("Config", "zhhans.txt", "gold_notEnough=金币不足\nshop=商店\n");
  eng::Node root("root");
  // The manager has to run before the package is applied, since the zhhans item goes to its
  // dictionary and not to the table registry.
  LocalizationManager* text = root.AddComponent<LocalizationManager>();
  ASSERT_EQ(text->GetString("shop"), "商店");
  const std::string farm = Rows<FarmConfig>({{{"farmType", 3}, {"farmLevel", 1}}});
  // One item of each sort: a table that is already loaded, the localisation text, and a table that
  // is new to the registry.
  const TableJson package = Package(
      {{"Farm", farm}, {"zhhans", "gold_notEnough=金币不够\n"}, {"Task", Rows<TaskConfig>({{{"taskId", "t1"}}})}});
  EXPECT_TRUE(TableManager::ApplyTableJson(package));

  EXPECT_EQ(text->GetString("gold_notEnough"), "金币不够");
  EXPECT_EQ(text->Count(), 1u);  // the dictionary was rebuilt, not merged
  EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"FarmTbl", "TaskTbl"}));  // no zhhansTbl
  EXPECT_EQ(TableManager::GetTable<FarmTbl>()->list[0].farmType, 3);
  EXPECT_NE(TableManager::GetConfig<TaskTbl>("t1"), nullptr);
  EXPECT_EQ(eng::Settings().GetString("zhhans"), "gold_notEnough=金币不够\n");
  EXPECT_EQ(eng::Settings().GetString("Farm"), farm);

  // The stored texts win over the assets at the next start.
  TableManager::Clear();
  // The asset has farmType 1 and the stored text 3, so the value after Init tells which one was
  // read.
  WriteAsset("Config", "Farm.json", kFarm);
  TableManager::Init();
  EXPECT_EQ(TableManager::GetTable<FarmTbl>()->list[0].farmType, 3);
  // Init reads its source again. The shipped file still has the old wording, so the new one can
  // come from the settings alone.
  text->Init();
  EXPECT_EQ(text->GetString("gold_notEnough"), "金币不够");
}

// A package is taken whole or not at all: one item that cannot serve the game (a table that does not
// load, a settings table the game cannot read its settings from) refuses it, and nothing of it is
// stored or put in use. Stored, such an item would be loaded at every later start.
TEST_F(TableManagerTest, AnUpdatePackageWithAnUnusableItemIsRefusedWhole) {
  struct Case {
    const char* name;
    std::string item, value;
    const char* error;
  };
  // A setting with a default may be absent, but a value that is present must still parse, as the
  // ADCD case shows. FlyRedMul is read both as float and as int, so the stricter reading decides
  // and 1.5 is refused. An empty settings table fails at the first required key, ADViewType.
  const Case cases[] = {
      {"settings table empty", "Config", "[]", "table Config unusable (setting ADViewType is missing)"},
      {"setting without default missing", "Config", SettingsText({}, {"FarmAniTime"}),
       "table Config unusable (setting FarmAniTime is missing)"},
      {"float setting not a number", "Config", SettingsText({{"FarmAniTime", "fast"}}),
       R"(table Config unusable (setting FarmAniTime: "fast" is not a number))"},
      {"int setting with a fraction", "Config", SettingsText({{"AniStarMul", "2.5"}}),
       R"(table Config unusable (setting AniStarMul: "2.5" is not an integer))"},
      {"setting with default not a number", "Config", SettingsText({{"ADCD", "x"}}),
       R"(table Config unusable (setting ADCD: "x" is not an integer))"},
      {"read as float and int", "Config", SettingsText({{"FlyRedMul", "1.5"}}),
       R"(table Config unusable (setting FlyRedMul: "1.5" is not an integer))"},
      {"table that does not parse", "Store", R"([{"ID":"one"}])", "获取表格出错，生成的json有误 Store"},
      {"no such table", "Stores", kStore, "获取表格出错，请检查是否有该表格StoresTbl ,并生成了相关的类"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableManager::Clear();
    // A new store for each case, so that the empty key list below speaks for this case alone.
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    LogCapture log;
    Load("Farm", kFarm);
    const TableJson package =
        Package({{"Farm", Rows<FarmConfig>({{{"farmType", 3}, {"farmLevel", 1}}})}, {c.item, c.value}});
    // Validation alone gives the same verdict as applying, and applying checks again by itself.
    EXPECT_FALSE(TableManager::ValidateTableJson(package));
    EXPECT_FALSE(TableManager::ApplyTableJson(package));
    EXPECT_TRUE(log.ExpectError(c.error));
    EXPECT_TRUE(log.ExpectError("table package refused: nothing of it is stored"));
    EXPECT_TRUE(eng::Settings().Keys().empty());  // not even the good item
    EXPECT_EQ(TableManager::GetTable<FarmTbl>()->list[0].farmType, 1);
    EXPECT_EQ(RegisteredNames(), std::vector<std::string>{"FarmTbl"});
  }

  // Settings with a default may be left out; a complete package goes in.
  TableManager::Clear();
  LogCapture log;
  const std::string store = Rows<StoreConfig>({{{"ID", 1}, {"planeRes", "plane1"}}});
  // " 7 " with blanks around it passes as an integer, and the two dropped settings are ones that
  // have defaults.
  const TableJson good =
      Package({{"Config", SettingsText({{"ADCD", " 7 "}}, {"InitMoney", "RouletteCount"})}, {"Store", store}});
  EXPECT_TRUE(TableManager::ApplyTableJson(good));
  // The 3 is the fallback for an absent key, so 7 proves that the value came from the package.
  EXPECT_EQ(Config::Get<int32_t>("ADCD", 3), 7);
  EXPECT_NE(eng::Settings().GetString("Config"), "");
  EXPECT_EQ(eng::Settings().GetString("Store"), store);
}

// At start a stored settings table the game cannot read its settings from gives way to the shipped
// one, as a stored text that does not parse does; the stored text stays for a later package.
TEST_F(TableManagerTest, AStoredSettingsTableThatCannotServeFallsBackToTheAsset) {
  struct Case {
    const char* name;
    std::string stored;
    const char* error;
  };
  // Both stored texts parse as tables. They fail at the later step, which checks that the game's
  // settings can be read from them.
  const Case cases[] = {
      {"empty table", "[]", "stored table Config unusable (setting ADViewType is missing): the shipped one is used"},
      {"value not a number", SettingsText({{"CrazyTime", "long"}}),
       R"(stored table Config unusable (setting CrazyTime: "long" is not a number): the shipped one is used)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableManager::Clear();
    LogCapture log;
    eng::Settings().SetString("Config", c.stored);
    // CrazyTime is 30 here, unlike in the stored texts, so its value shows which table is in use.
    Load("Config", SettingsText({{"CrazyTime", "30"}}));
    EXPECT_TRUE(log.ExpectError(c.error));
    EXPECT_FLOAT_EQ(Config::Get<float>("CrazyTime"), 30.0f);
    EXPECT_EQ(eng::Settings().GetString("Config"), c.stored);
  }
  // A stored table that serves is used.
  TableManager::Clear();
  LogCapture log;
  eng::Settings().SetString("Config", SettingsText({{"CrazyTime", "45"}}));
  Load("Config", SettingsText({{"CrazyTime", "30"}}));
  EXPECT_FLOAT_EQ(Config::Get<float>("CrazyTime"), 45.0f);
}

// Tables that read but leave the game nothing to play: no rows where it needs one, a row without a
// field the game reads (absent fields read as zero: a store that sells for nothing), a starting row
// missing, or tables that point at rows the others lack. A package with one is refused whole.
TEST_F(TableManagerTest, AnUpdatePackageThatCannotBePlayedIsRefusedWhole) {
  // Two farm kinds, and below them a level-1 farm row for each. Together they fit; the kinds alone
  // do not fit the tables loaded in the loop.
  const std::string kinds = Rows<FarmActiveConfig>({{{"farmType", 1}}, {{"farmType", 2}}});
  const std::string farms =
      Rows<FarmConfig>({{{"farmType", 1}, {"farmLevel", 1}}, {{"farmType", 2}, {"farmLevel", 1}}});
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> items;
    const char* error;
  };
  // The earlier cases fail on one table by itself, and their messages count rows from 1. The last
  // two fail between tables, where the package is checked together with the tables in use:
  // FarmActive brings kind 2, but the loaded Farm table has rows for kind 1 alone. In the Store
  // case the key "id" does not count as "ID".
  const Case cases[] = {
      {"no farm rows", {{"Farm", "[]"}}, "table Farm unusable (no rows)"},
      {"no farm kinds", {{"FarmActive", "[]"}}, "table FarmActive unusable (no rows)"},
      {"no player levels", {{"LevelUp", "[]"}}, "table LevelUp unusable (no rows)"},
      {"no sign-in days", {{"Sign", "[]"}}, "table Sign unusable (no rows)"},
      {"store row without its fields", {{"Store", R"([{"id":1}])"}}, "table Store unusable (row 1 has no ID)"},
      {"a later row without a field",
       {{"Farm", R"([{"farmType":1,"farmLevel":1,"animalNum":2,"animalStarNum":0,"inCome":10,"aniSpeedUp":1,)"
                 R"("farmCost":100,"EggTime":6},{"farmType":1,"farmLevel":2}])"}},
       "table Farm unusable (row 2 has no animalNum)"},
      {"no first farm kind",
       {{"FarmActive", Rows<FarmActiveConfig>({{{"farmType", 2}}})}},
       "table FarmActive unusable (no farm kind 1)"},
      {"no first player level",
       {{"LevelUp", Rows<LevelUpConfig>({{{"Level", 2}}})}},
       "table LevelUp unusable (no player level 1)"},
      {"no first store level",
       {{"Store", Rows<StoreConfig>({{{"ID", 2}}})}},
       "table Store unusable (no store level 1)"},
      {"a farm kind without its first level",
       {{"FarmActive", kinds}},
       "table package unusable (farm kind 2 has no level-1 farm row)"},
      {"a level that unlocks no farm",
       {{"LevelUp", Rows<LevelUpConfig>({{{"Level", 1}}, {{"Level", 2}, {"FarmType", 9}}})}},
       "table package unusable (player level 2 unlocks farm kind 9, which does not exist)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableManager::Clear();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    LogCapture log;
    // A matching pair is in use before each package: kind 1 and its level-1 row. The refusal is
    // therefore due to the package.
    Load("Farm", Rows<FarmConfig>({{{"farmType", 1}, {"farmLevel", 1}}}));
    Load("FarmActive", Rows<FarmActiveConfig>({{{"farmType", 1}}}));
    EXPECT_FALSE(TableManager::ApplyTableJson(Package(c.items)));
    EXPECT_TRUE(log.ExpectError(c.error));
    EXPECT_TRUE(log.ExpectError("table package refused: nothing of it is stored"));
    EXPECT_TRUE(eng::Settings().Keys().empty());
    // The loaded table has 1 row. The package with both kinds would have left 2, and the empty one
    // 0.
    EXPECT_EQ(TableManager::GetTable<FarmActiveTbl>()->list.size(), 1u);
  }
  // Tables that fit together, in the package or with the ones in use, go in.
  TableManager::Clear();
  LogCapture log;
  Load("FarmActive", Rows<FarmActiveConfig>({{{"farmType", 1}}}));
  // FarmActive comes before Farm, so kind 2 has no farm row until the second item is counted. The
  // fit is judged on the package as a whole, not item by item.
  EXPECT_TRUE(TableManager::ApplyTableJson(Package({{"FarmActive", kinds}, {"Farm", farms}})));
  // Player level 2 unlocks farm kind 2, which exists because the package before this one put it in
  // use.
  EXPECT_TRUE(TableManager::ApplyTableJson(
      Package({{"LevelUp", Rows<LevelUpConfig>({{{"Level", 1}}, {{"Level", 2}, {"FarmType", 2}}})}})));
}

// At start a stored table that cannot be played gives way to the shipped one; stored tables that do
// not fit together all give way to theirs.
TEST_F(TableManagerTest, StoredTablesThatCannotBePlayedFallBackToTheShippedOnes) {
  // The incomes mark the shipped rows: 10 for the farm here and 5 for the store below. The stored
  // texts use other values or none.
  WriteAsset("Config", "Farm.json", Rows<FarmConfig>({{{"farmType", 1}, {"farmLevel", 1}, {"inCome", 10}}}));
  WriteAsset("Config", "FarmActive.json", Rows<FarmActiveConfig>({{{"farmType", 1}}}));
  WriteAsset("Config", "Store.json", Rows<StoreConfig>({{{"ID", 1}, {"perIncome", 5}}}));
  {
    LogCapture log;
    // Both overrides parse as JSON tables and fail the check on their content, so each is reported
    // and replaced separately.
    eng::Settings().SetString("Store", R"([{"id":1}])");
    eng::Settings().SetString("Farm", "[]");
    TableManager::Init();
    EXPECT_TRUE(log.ExpectError("stored table Store unusable (row 1 has no ID): the shipped one is used"));
    EXPECT_TRUE(log.ExpectError("stored table Farm unusable (no rows): the shipped one is used"));
    EXPECT_FLOAT_EQ(TableManager::GetConfig<StoreTbl>(1)->perIncome, 5.0f);
    EXPECT_FLOAT_EQ(TableManager::GetTable<FarmTbl>()->GetConfig(1, 1)->inCome, 10.0f);
    EXPECT_EQ(eng::Settings().GetString("Store"), R"([{"id":1}])");  // kept for a later package
  }
  {
    // Each stored table plays alone, but kind 2 has no farm rows: both go back to the shipped tables.
    LogCapture log;
    // An empty override counts as none, which takes the Store fault of the first half out of this
    // one.
    eng::Settings().SetString("Store", "");
    eng::Settings().SetString("FarmActive", Rows<FarmActiveConfig>({{{"farmType", 1}}, {{"farmType", 2}}}));
    // An income of 99 marks the stored Farm table. It is valid alone, yet 10 is expected below,
    // because a mismatch sends both tables back and not just the one with the extra kind.
    eng::Settings().SetString("Farm", Rows<FarmConfig>({{{"farmType", 1}, {"farmLevel", 1}, {"inCome", 99}}}));
    TableManager::Init();
    EXPECT_TRUE(log.ExpectError(
        "stored tables unusable together (farm kind 2 has no level-1 farm row): the shipped ones are used"));
    EXPECT_EQ(TableManager::GetTable<FarmActiveTbl>()->list.size(), 1u);
    EXPECT_FLOAT_EQ(TableManager::GetTable<FarmTbl>()->GetConfig(1, 1)->inCome, 10.0f);
  }
}

TEST_F(TableManagerTest, LookupsOfMissingTablesAndRecordsLogAndYieldNothing) {
  LogCapture log;
  EXPECT_EQ(TableManager::GetTable<FarmTbl>(), nullptr);
  EXPECT_TRUE(log.ExpectError("没有该表格的数据 FarmTbl"));
  // Without a table a record lookup reports the missing table, not a missing record.
  EXPECT_EQ(TableManager::GetConfig<TaskTbl>("t1"), nullptr);
  EXPECT_TRUE(log.ExpectError("没有该表格的数据 TaskTbl"));

  Load("Task", R"([{"taskId":"Daily1","sort":1},{"taskId":"Daily1","sort":2}])");
  EXPECT_EQ(TableManager::GetConfig<TaskTbl>("Daily1")->sort, 1);  // first of repeated keys
  EXPECT_EQ(TableManager::GetConfig<TaskTbl>("daily1"), nullptr);
  EXPECT_TRUE(log.ExpectError("没有找到id为daily1的TaskTbl数据"));
  // The condition reaches the second row with the repeated id, which a lookup by id cannot return.
  EXPECT_EQ(TableManager::GetConfig<TaskTbl>([](const TaskConfig& t) { return t.sort == 2; })->sort, 2);
}

TEST_F(TableManagerTest, AKindAskedForALookupItDoesNotOfferLogsAndThrows) {
  LogCapture log;
  Load("Farm", kFarm);
  // Empty on purpose: the lookup by number throws because this kind does not offer it, not because
  // a record is missing. A lookup by text would log and return null.
  Load("Task", "[]");
  // Farm rows are found by type and level together, as in GetConfig(1, 2), so neither a single
  // number nor a text will do. Task rows have text ids.
  EXPECT_THROW(TableManager::GetConfig<FarmTbl>(1), NotImplementedError);
  EXPECT_THROW(TableManager::GetConfig<FarmTbl>("1"), NotImplementedError);
  EXPECT_THROW(TableManager::GetConfig<TaskTbl>(1), NotImplementedError);
  log.ExpectError("请在子类中实现查找方法");
  // One error for each of the three calls that threw.
  EXPECT_EQ(log.Errors().size(), 3u);
}

}  // namespace
