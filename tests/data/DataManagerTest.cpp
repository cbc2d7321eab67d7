#include "data/DataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "data/PublicData.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "engine/io/Native.h"
#include "engine/io/SettingsStore.h"
#include "foundation/Cryption.h"
#include "services/NetWork.h"
#include "services/SDKManager.h"
#include "tests/support/TableFixture.h"
#include "tests/support/FakeNative.h"
#include "tests/support/LogCapture.h"

namespace {

using nlohmann::ordered_json;
using testing_support::FakeNative;
using testing_support::LogCapture;

// The fixture deploys this key and the helpers below decrypt and encrypt with it, so both sides
// must use the same constant or no stored record could be read back here.
constexpr const char* kSaveKey = "90817263544536271809918273645500";
// The lowest 64-bit value. Subtracting it from a positive tick count does not fit in 64 bits,
// which is the overflow one of the out-of-range cases provokes.
constexpr int64_t kMinTicks = std::numeric_limits<int64_t>::min();

// Small tables whose numbers the cases below rely on.
class DataManagerTest : public testing_support::TableTest {
 protected:
  // The key, the tables, the fake native side and the clock are all in place before a DataManager
  // exists, since starting one uses them. The clock then stands still until a test advances it, so
  // exact times and backup names can be expected.
  void SetUp() override {
    TableTest::SetUp();
    eng::Deploy::Set("SaveKey", kSaveKey);
    LoadTables("");
    native_ = FakeNative::Install();
    eng::Clock::SetNowLocal({2026, 12, 22, 10, 0, 0});
    sdk_ = root_.CreateChild("sdk")->AddComponent<SDKManager>();
  }
  // The nodes go first, while the fake native side and the tables are still there, because a store
  // that is being destroyed may still write a waiting save.
  void TearDown() override {
    DropChildren();
    eng::Native::Reset();
    TableTest::TearDown();
  }

  // extraConfig is pasted into the middle of the JSON array, so it must be empty or hold complete
  // rows that end with a comma. Clearing first lets a test call this again with other rows.
  void LoadTables(const std::string& extraConfig) {
    TableManager::Clear();
    Load("Config", R"([{"key":"ExcitedSpeedMul","value":"1.5"},{"key":"ADViewType","value":"1"},)" + extraConfig +
                       R"({"key":"ADClickType","value":"3"}])");
    // Level 1 needs 100 experience and gives ad chances of 30 for views (AdProp1) and 40 for
    // clicks (AdProp2). Level 2 gives 250, 35 and 45, which is how the level-up case sees that the
    // values were refreshed.
    Load("LevelUp", R"([{"Level":1,"LevelUpExp":100,"AdProp1":30,"AdProp2":40},
                        {"Level":2,"LevelUpExp":250,"AdProp1":35,"AdProp2":45}])");
    Load("Store", R"([{"ID":1,"storageLimit":50,"speed":1,"perIncome":5,"cost":10,"planeRes":"car1"},
                      {"ID":2,"storageLimit":80,"speed":1.2,"perIncome":8,"cost":30,"planeRes":"car2"}])");
    for (const char* empty : {"SevenGoal", "SevenGoalWithDrawItem", "Task", "WithDraw", "WithDrawNewPlayer"})
      Load(empty, "[]");
    // Farm 1 has rows for levels 1 and 2, both holding 5 animals and 2 star animals. A record
    // edited to level 7 therefore finds no row.
    Load("Farm", R"([{"farmType":1,"farmLevel":1,"animalNum":5,"animalStarNum":2,"inCome":10,"farmCost":100},
                     {"farmType":1,"farmLevel":2,"animalNum":5,"animalStarNum":2,"inCome":12,"farmCost":150}])");
    Load("FarmActive", R"([{"farmType":1,"farmCost":0,"ActiveTime":0},
                           {"farmType":2,"farmCost":500,"ActiveTime":60},
                           {"farmType":3,"farmCost":5000,"ActiveTime":600}])");
  }

  // Nodes are removed from the back, so the store, created last, goes before the SDK node. The two
  // pointers refer to components of those nodes and are cleared with them; the frame test relies
  // on a null dm_ to tell that the store is gone.
  void DropChildren() {
    while (!root_.children().empty()) root_.DetachChild(root_.children().back().get()).reset();
    dm_ = nullptr;
    sdk_ = nullptr;
  }

  // Adds the component without loading anything, for cases that need a store with no player record
  // yet. The node tree owns the component, and dm_ and the returned reference are borrowed.
  DataManager& Make() {
    dm_ = root_.CreateChild("dm")->AddComponent<DataManager>();
    return *dm_;
  }
  // Init has to come first because it loads or creates the record. Calling it again later on the
  // same store is a reload.
  DataManager& Started() {
    DataManager& dm = Make();
    dm.Init();
    dm.initData();
    return dm;
  }
  // A second start of the game: a new save store over the same stored settings.
  DataManager& Restart() {
    // This destroys the previous store, so references from an earlier Started or Restart dangle
    // afterwards. Callers copy the values they want to compare before they get here.
    DropChildren();
    sdk_ = root_.CreateChild("sdk")->AddComponent<SDKManager>();
    return Started();
  }

  // What is stored under key, decrypted and parsed.
  static ordered_json StoredJson(const std::string& key) {
    // Throws if the decrypted text is not JSON, which fails the test that asked for it.
    return ordered_json::parse(Cryption(kSaveKey).ConductDecrypt(eng::Settings().GetString(key)));
  }
  // The stored player record as the game reads it (floats are stored in their shortest form).
  static ordered_json Stored(const std::string& key) {
    // The player record takes a detour through PlayerData so that both sides of a comparison went
    // through the same conversion. A stored 0.1 parses to the double 0.1, while a float field
    // holding 0.1 widens to about 0.1000000015, and the two would compare unequal.
    if (key != DataManager::PlayerKey) return StoredJson(key);
    return ordered_json(StoredJson(key).get<PlayerData>());
  }
  static ordered_json InMemory(const DataManager& dm) { return ordered_json(*dm.PlayerData()); }
  // Changes the stored player record as an editor (or a damaged disk) would, outside the game.
  static void EditStored(const std::function<void(ordered_json&)>& edit) {
    // Edits the raw JSON rather than a PlayerData, so values the fields cannot hold, such as a
    // level of 1e10, survive into the stored text. A record must already be stored, and the edit
    // is seen at the next start.
    ordered_json j = StoredJson(DataManager::PlayerKey);
    edit(j);
    eng::Settings().SetString(DataManager::PlayerKey, Cryption(kSaveKey).ConductEncryption(j.dump()));
  }

  // Owns the nodes that the tests create; the SDK and store pointers below are borrowed from it.
  eng::Node root_{"root"};
  FakeNative* native_ = nullptr;
  SDKManager* sdk_ = nullptr;
  DataManager* dm_ = nullptr;
};

TEST_F(DataManagerTest, FirstStartCreatesAndStoresANewPlayer) {
  LogCapture log;
  // Makes sure the settings start empty; otherwise the checks below could pass on a loaded player.
  ASSERT_FALSE(eng::Settings().HasKey(DataManager::PlayerKey));
  DataManager& dm = Started();

  const PlayerData& p = *dm.PlayerData();
  EXPECT_TRUE(p.IsNewPlayer);
  EXPECT_EQ(p.PlayerLevel, 1);
  EXPECT_EQ(native_->CountOf("SDKRegister"), 1u);  // the platform learns of the new player
  EXPECT_EQ(p.EndTime, eng::Clock::NowLocalTicks());
  EXPECT_EQ(Stored(DataManager::PlayerKey), InMemory(dm));
  // The encrypted texts can be compared directly because the same key and the same plain text give
  // the same result.
  EXPECT_EQ(eng::Settings().GetString(DataManager::PublicKey), Cryption(kSaveKey).ConductEncryption("{}"));
  EXPECT_TRUE(DataManager::BackupKeys().empty());

  EXPECT_FLOAT_EQ(DataManager::ExcitedSpeedMul, 1.5f);
  EXPECT_EQ(dm.viewType, 1);
  EXPECT_EQ(dm.clickType, 3);
  EXPECT_EQ(dm.nowLv, 1);
  EXPECT_FLOAT_EQ(dm.needExp, 100);
  // At level 1 the view chance comes from AdProp1 and the click chance from AdProp2.
  EXPECT_EQ(dm.viewAdProb, 30);
  EXPECT_EQ(dm.clickAdProb, 40);
  // These three come from row 1 of the Store table: storageLimit, perIncome and planeRes.
  EXPECT_FLOAT_EQ(dm.storeLimit, 50);
  EXPECT_FLOAT_EQ(dm.storeOnce, 5);
  EXPECT_EQ(dm.storeCarLv, "car1");
}

TEST_F(DataManagerTest, ASecondStartLoadsTheStoredPlayer) {
  LogCapture log;
  DataManager& first = Started();
  first.addGold(123);
  // Copied by value because Restart destroys the store that first refers to. A new player gets
  // another Id, so an equal Id proves that the record was loaded.
  const std::string id = first.PlayerData()->Id;
  const float gold = first.PlayerData()->Gold;

  DataManager& second = Restart();
  EXPECT_EQ(second.PlayerData()->Id, id);
  EXPECT_FLOAT_EQ(second.PlayerData()->Gold, gold);
  EXPECT_EQ(native_->CountOf("SDKRegister"), 1u);  // a loaded player is not registered again
}

// Time away is measured from the last save of the previous run to this load, and adds up with what
// waits unpaid: a second load moments later (the boot's real-name path) keeps what the first measured.
TEST_F(DataManagerTest, OfflineTimeFromTheLastSave) {
  struct Case {
    const char* name;
    double secondsLater;  // negative: the clock was set back
    int64_t expected;     // with 42 s waiting unpaid
  };
  const Case cases[] = {
      {"two minutes", 125.0, 42 + 125},
      {"whole seconds only", 7.9, 42 + 7},
      {"under a second adds nothing", 0.9, 42},
      {"clock set back adds nothing", -3600.0, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    eng::Settings().DeleteKey(DataManager::PlayerKey);
    eng::Clock::SetNowLocal({2026, 12, 22, 10, 0, 0});
    DataManager& dm = Restart();
    dm.ChangeNewPlayer();  // the farm has been open
    dm.PlayerData()->OfflineTime = 42;
    dm.SavePlayerData();
    eng::Clock::Advance(std::chrono::duration<double>(c.secondsLater));
    EXPECT_EQ(Restart().PlayerData()->OfflineTime, c.expected);
  }
}

TEST_F(DataManagerTest, TwoInitCallsAddUpTheTimeAway) {
  LogCapture log;
  DataManager& dm = Started();
  dm.ChangeNewPlayer();
  eng::Clock::Advance(std::chrono::hours(5));
  dm.Init();  // a later run: five hours offline
  EXPECT_EQ(dm.PlayerData()->OfflineTime, 5 * 3600);
  eng::Clock::Advance(std::chrono::seconds(12));
  dm.Init();  // the boot sequence's second load, after the real-name check
  EXPECT_EQ(dm.PlayerData()->OfflineTime, 5 * 3600 + 12);
}

// A record whose farm has never been open was never away from it: the minutes a new player spends on
// the real-name form between the boot's two loads are no offline income.
TEST_F(DataManagerTest, ARecordNeverInPlayHasNoTimeAway) {
  LogCapture log;
  DataManager& dm = Started();
  ASSERT_TRUE(dm.PlayerData()->IsNewPlayer);
  eng::Clock::Advance(std::chrono::seconds(70));
  dm.Init();
  EXPECT_EQ(dm.PlayerData()->OfflineTime, 0);
  dm.ChangeNewPlayer();  // the farm opens: from here on time away counts
  eng::Clock::Advance(std::chrono::seconds(70));
  dm.Init();
  EXPECT_EQ(dm.PlayerData()->OfflineTime, 70);
}

// The latest instant seen is saved with every save and never goes back; a record saved before it was
// kept starts from its last save. Time away is counted only past it, so a clock moved back and forth
// between starts counts each forward stretch once.
TEST_F(DataManagerTest, TheLatestInstantSeenOnlyMovesForward) {
  LogCapture log;
  const auto at = [](int day, int hour, int minute) {
    eng::Clock::SetNowLocal({2026, 12, day, hour, minute, 0});
    return eng::Clock::NowLocalTicks();
  };
  const int64_t ten = at(22, 10, 0);
  DataManager& dm = Started();
  dm.ChangeNewPlayer();
  EXPECT_EQ(dm.PlayerData()->LatestTime, ten);
  EXPECT_EQ(StoredJson(DataManager::PlayerKey)["LatestTime"], ten);

  struct Start {
    int hour, minute;
    int64_t away;  // seconds added at this start
  };
  const Start starts[] = {{12, 0, 2 * 3600}, {10, 30, 0}, {12, 30, 30 * 60}, {11, 0, 0}, {13, 0, 30 * 60}};
  int64_t latest = ten;
  for (const Start& s : starts) {
    SCOPED_TRACE(std::to_string(s.hour) + ":" + std::to_string(s.minute));
    const int64_t now = at(22, s.hour, s.minute);
    DataManager& again = Restart();
    latest = std::max(latest, now);
    EXPECT_EQ(again.PlayerData()->OfflineTime, s.away);
    EXPECT_EQ(again.PlayerData()->LatestTime, latest);
    EXPECT_EQ(StoredJson(DataManager::PlayerKey)["LatestTime"], latest);
    again.PlayerData()->OfflineTime = 0;  // offered and paid
    again.SavePlayerData();
  }

  // A record from before the key: it starts from its last save, 13:00, whatever the clock says.
  EditStored([](ordered_json& j) { j.erase("LatestTime"); });
  at(22, 9, 0);
  EXPECT_EQ(Restart().PlayerData()->LatestTime, latest);
  EXPECT_EQ(dm_->PlayerData()->OfflineTime, 0);
}

// A saved record that cannot be read: the load error message and a new player, but the unreadable text
// is kept under a backup key first, so the old progress is not lost.
TEST_F(DataManagerTest, UnreadableSavesFallBackToANewPlayerAndKeepABackup) {
  const Cryption saveCipher(kSaveKey);
  const std::string good = [&] {
    LogCapture log;
    DataManager& dm = Started();
    dm.addGold(4321);
    return eng::Settings().GetString(DataManager::PlayerKey);
  }();
  // The good record with one field changed or (null) taken out.
  const auto without = [&](const char* field, const ordered_json& value = nullptr) {
    ordered_json j = ordered_json::parse(saveCipher.ConductDecrypt(good));
    if (value.is_null()) j.erase(field);
    else j[field] = value;
    return saveCipher.ConductEncryption(j.dump());
  };
  struct Case {
    const char* name;
    std::string stored;
  };
  const Case cases[] = {
      {"empty record", saveCipher.ConductEncryption("{}")},
      {"no GUID", without("GUID")},
      {"empty GUID", without("GUID", "")},
      {"no Id", without("Id")},
      {"empty Id", without("Id", "")},
      {"not Base64", "this is %% not base64"},
      {"truncated", good.substr(0, good.size() - 8)},
      {"cut inside a block", good.substr(0, good.size() / 2)},
      {"wrong key", Cryption("11111111111111111111111111111111").ConductEncryption(saveCipher.ConductDecrypt(good))},
      {"not JSON", saveCipher.ConductEncryption("hello")},
      {"wrong field type", saveCipher.ConductEncryption(R"({"Gold":"lots"})")},
      {"not an object", saveCipher.ConductEncryption("[1,2,3]")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& k : DataManager::BackupKeys()) eng::Settings().DeleteKey(k);
    eng::Settings().SetString(DataManager::PlayerKey, c.stored);
    LogCapture log;
    const size_t registered = native_->CountOf("SDKRegister");
    DataManager& dm = Restart();
    EXPECT_TRUE(log.ExpectErrorContaining("get error while load playerdata : "));
    EXPECT_EQ(native_->CountOf("SDKRegister"), registered + 1);
    EXPECT_TRUE(dm.PlayerData()->IsNewPlayer);
    EXPECT_NE(dm.PlayerData()->Gold, 4321 + 0.0f);
    EXPECT_EQ(Stored(DataManager::PlayerKey), InMemory(dm));  // the new player is stored

    const auto backups = DataManager::BackupKeys();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0], "Player_MOXA_backup_20261222100000");
    EXPECT_EQ(eng::Settings().GetString(backups[0]), c.stored);

    // The new record reads back: no second backup at the next start.
    Restart();
    EXPECT_EQ(DataManager::BackupKeys().size(), 1u);
  }
}

// Numbers a stored record cannot have been given by the game: a balance beyond the float range is
// kept (balances are doubles), a float field beyond its range is clamped and logged, an integer that
// does not fit its field makes the record unreadable (a backup is kept), and a last-save time at the
// start of the tick range gives a long offline time instead of an overflow.
TEST_F(DataManagerTest, StoredNumbersOutOfRange) {
  struct Case {
    const char* name;
    std::function<void(ordered_json&)> edit;
    bool unreadable;
    const char* error;  // an expected error line besides the unreadable record's, or nullptr
    std::function<void(const PlayerData&)> check;
  };
  const Case cases[] = {
      {"gold beyond the float range", [](ordered_json& j) { j["Gold"] = 1e39; }, false, nullptr,
       [](const PlayerData& p) { EXPECT_EQ(p.Gold, 1e39); }},
      {"a float field beyond its range",
       [](ordered_json& j) { j["WithDrawVideoDataList"] = ordered_json::parse(R"([{"Id":1,"Progress":1e39}])"); },
       false, "number out of range for field Progress",
       [](const PlayerData& p) {
         ASSERT_EQ(p.WithDrawVideoDataList.size(), 1u);
         EXPECT_EQ(p.WithDrawVideoDataList[0].Progress, std::numeric_limits<float>::max());
       }},
      {"a level beyond the integers", [](ordered_json& j) { j["PlayerLevel"] = 1e10; }, true, nullptr, {}},
      {"a count beyond the integers", [](ordered_json& j) { j["AdConut"] = 4294967296u; }, true, nullptr, {}},
      {"a store level below the integers", [](ordered_json& j) { j["storeData"]["lv"] = -1e30; }, true, nullptr, {}},
      {"last save at the start of the tick range",
       [](ordered_json& j) {
         j["IsNewPlayer"] = false;
         j["EndTime"] = kMinTicks;
         j.erase("LatestTime");  // a record from before the latest instant was kept
       },
       false, nullptr,
       [](const PlayerData& p) {
         const auto seconds =
             (static_cast<__int128>(eng::Clock::NowLocalTicks()) - kMinTicks) / eng::Clock::kTicksPerSecond;
         EXPECT_EQ(p.OfflineTime, static_cast<int64_t>(seconds));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& k : DataManager::BackupKeys()) eng::Settings().DeleteKey(k);
    eng::Settings().DeleteKey(DataManager::PlayerKey);
    std::string id;
    {
      LogCapture log;
      id = Restart().PlayerData()->Id;
    }
    EditStored(c.edit);
    const std::string edited = eng::Settings().GetString(DataManager::PlayerKey);
    LogCapture log;
    DataManager& dm = Restart();
    if (c.error) {
      EXPECT_TRUE(log.ExpectErrorContaining(c.error));
    }
    EXPECT_EQ(log.ExpectErrorContaining("get error while load playerdata : "), c.unreadable);
    if (c.unreadable) {
      EXPECT_NE(dm.PlayerData()->Id, id);
      ASSERT_EQ(DataManager::BackupKeys().size(), 1u);
      EXPECT_EQ(eng::Settings().GetString(DataManager::BackupKeys()[0]), edited);
      continue;
    }
    EXPECT_EQ(dm.PlayerData()->Id, id);
    c.check(*dm.PlayerData());
    // What was read is saved again, and reads back the same.
    EXPECT_EQ(Stored(DataManager::PlayerKey), InMemory(dm));
    EXPECT_TRUE(DataManager::BackupKeys().empty());
  }
}

// Balances and the store stock at sizes a float no longer adds small amounts to: every amount counts,
// in memory and in what is stored.
TEST_F(DataManagerTest, LargeBalancesStillGainSmallAmounts) {
  struct Case {
    const char* name;
    // Null selects the store stock, which sits in the nested storeData and cannot be named by a
    // pointer to a member of PlayerData.
    double PlayerData::*field;
    double start, amount;
    std::function<void(DataManager&, double)> add;
  };
  // Near 3e8 neighbouring floats are 32 apart, so a float balance plus 7.5 would round back to
  // 3e8, and plus 123 would become 300000128 instead of 300000123. At 2e9 the gap is 128 and
  // swallows 30. Doubles hold all these sums exactly.
  const Case cases[] = {
      {"gold at 3e8", &PlayerData::Gold, 3e8, 7.5, [](DataManager& dm, double v) { dm.addGold(v); }},
      {"gold at 2e9", &PlayerData::Gold, 2e9, 30, [](DataManager& dm, double v) { dm.addGold(v); }},
      {"gold at 1e12", &PlayerData::Gold, 1e12, 30, [](DataManager& dm, double v) { dm.addGold(v); }},
      {"money at 3e8", &PlayerData::Money, 3e8, 123, [](DataManager& dm, double v) { dm.addMoney(v); }},
      {"experience at 3e8", &PlayerData::Exp, 3e8, 7,
       [](DataManager& dm, double v) {
         // AddExp adds nothing once the level's need is reached, and level 1 needs just 100, so
         // the need is lifted far above the start value.
         dm.needExp = 1e30f;
         dm.AddExp(v);
         // AddExp leaves saving to its caller, unlike the other operations in this table.
         dm.SavePlayerData();
       }},
      {"store stock at 4e10", nullptr, 4e10, 10,
       [](DataManager& dm, double v) {
         // The level 1 limit of 50 would cap the stock, so it is raised well above 4e10.
         dm.storeLimit = 1e12f;
         dm.AddStoreValue(v);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    eng::Settings().DeleteKey(DataManager::PlayerKey);
    DataManager& dm = Restart();
    // Refers into the live record, so it stays usable only until the next Restart.
    double& field = c.field ? dm.PlayerData()->*c.field : dm.PlayerData()->storeData.storeValue;
    field = c.start;
    c.add(dm, c.amount);
    // An exact comparison on purpose of precision: a tolerance suited to floats would accept a
    // lost amount at these sizes.
    EXPECT_EQ(field, c.start + c.amount);
    const PlayerData stored = StoredJson(DataManager::PlayerKey).get<PlayerData>();
    EXPECT_EQ(c.field ? stored.*c.field : stored.storeData.storeValue, c.start + c.amount);
  }
}

// An edited record's animal counts are brought back to what the farm's level holds when it loads.
TEST_F(DataManagerTest, LoadedAnimalCountsFitTheLevel) {
  struct Case {
    const char* name;
    int32_t lv, aniNum, aniStar;
    int32_t expectedNum, expectedStar;
  };
  // Star animals are limited first and ordinary ones get the room that is left. With 4 animals and
  // 2 stars at level 1, the stars stay at 2 and the animals drop to 5 - 2 = 3. Negative counts
  // become 0, and without a table row there is no limit to apply, so 10000 stays.
  const Case cases[] = {
      {"far too many", 1, 10000, 0, 5, 0}, {"too many star animals", 2, 1, 4, 1, 2},
      {"too many in all", 1, 4, 2, 3, 2},  {"below zero", 1, -3, -1, 0, 0},
      {"within the level", 2, 3, 2, 3, 2}, {"a level without a row", 7, 10000, 0, 10000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Settings().DeleteKey(DataManager::PlayerKey);
    {
      LogCapture log;
      Restart();
    }
    // farms[0] is farm 1, the one with rows in the Farm table. The edit runs at once, so capturing
    // the case by reference is fine.
    EditStored([&](ordered_json& j) {
      j["farms"][0]["lv"] = c.lv;
      j["farms"][0]["aniNum"] = c.aniNum;
      j["farms"][0]["aniStar"] = c.aniStar;
    });
    LogCapture log;
    const FarmData& farm = Restart().PlayerData()->farms[0];
    EXPECT_EQ(farm.aniNum, c.expectedNum);
    EXPECT_EQ(farm.aniStar, c.expectedStar);
    // A line is logged exactly when a count had to change, so counts within the level and the
    // level without a row must stay silent.
    const bool changed = c.expectedNum != c.aniNum || c.expectedStar != c.aniStar;
    EXPECT_EQ(log.ExpectErrorContaining("farm 1 level " + std::to_string(c.lv) + ": "), changed);
    // The corrected count has to reach the settings during the start, not just the record in
    // memory.
    EXPECT_EQ(Stored(DataManager::PlayerKey)["farms"][0]["aniNum"], c.expectedNum);
  }
}

// The clock stands still, so all three backups are made in the same second. Their keys must still
// differ and be listed in the order of creation.
TEST_F(DataManagerTest, BackupsWithinOneSecondKeepApartInOrder) {
  const std::string a = DataManager::StoreBackup("first");
  const std::string b = DataManager::StoreBackup("second");
  const std::string c = DataManager::StoreBackup("third");
  EXPECT_EQ(DataManager::BackupKeys(), (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(eng::Settings().GetString(b), "second");
  EXPECT_EQ(DataManager::StoreBackup("third"), c);  // the same text again is kept once
  EXPECT_EQ(DataManager::BackupKeys().size(), 3u);
}

// A save key that cannot be used (a broken installation): nothing stored is read, replaced or lost.
TEST_F(DataManagerTest, UnusableSaveKeyLosesNothing) {
  std::string stored;
  float gold = 0;
  {
    LogCapture log;
    DataManager& dm = Started();
    dm.addGold(777);
    gold = dm.PlayerData()->Gold;
    stored = eng::Settings().GetString(DataManager::PlayerKey);
  }
  eng::Deploy::Set("SaveKey", "");
  // Two starts in a row show that the first failure leaves nothing behind that makes the second
  // one overwrite the record.
  for (int start = 0; start < 2; ++start) {
    LogCapture log;
    DataManager& dm = Restart();
    EXPECT_TRUE(log.ExpectErrorContaining("the save key is not usable"));
    EXPECT_TRUE(log.ExpectErrorContaining("get error while load playerdata : "));
    EXPECT_TRUE(log.ExpectErrorContaining("get error while save playerdata : "));
    EXPECT_TRUE(log.ExpectErrorContaining("get error while load publicdata : "));
    EXPECT_TRUE(log.ExpectErrorContaining("get error while save publicdata : "));
    // The session goes on with a new player in memory, while the failed save leaves the stored
    // text of the real one as it was.
    EXPECT_TRUE(dm.PlayerData()->IsNewPlayer);
    EXPECT_EQ(eng::Settings().GetString(DataManager::PlayerKey), stored);
  }
  ASSERT_EQ(DataManager::BackupKeys().size(), 1u);  // one copy, however often the start fails
  // The key must be back before Restart, because the load decrypts with it.
  eng::Deploy::Set("SaveKey", kSaveKey);
  LogCapture log;
  DataManager& dm = Restart();  // the key is back: so is the player
  EXPECT_FLOAT_EQ(dm.PlayerData()->Gold, gold);
}

TEST_F(DataManagerTest, UnreadableDeviceRecordIsReplacedByAnEmptyOne) {
  // Written before the first start, so that Init meets the unreadable text instead of creating the
  // record itself.
  eng::Settings().SetString(DataManager::PublicKey, "garbage");
  LogCapture log;
  Started();
  EXPECT_TRUE(log.ExpectErrorContaining("get error while load publicdata : "));
  EXPECT_EQ(Stored(DataManager::PublicKey), ordered_json::object());
}

// Every operation that changes the record stores it before it returns.
TEST_F(DataManagerTest, OperationsChangeTheRecordAndSaveIt) {
  struct Case {
    const char* name;
    std::function<void(DataManager&)> op;
    std::function<void(const DataManager&, const PlayerData& before)> check;
  };
  // Each operation runs on a fresh player at level 1 with the first store row, and its check
  // compares the result with a copy taken beforehand. farms[0] is farm 1 and farms[1] is farm 2.
  const Case cases[] = {
      {"addGold", [](DataManager& dm) { dm.addGold(25.5f); },
       [](const DataManager& dm, const PlayerData& b) { EXPECT_FLOAT_EQ(dm.PlayerData()->Gold, b.Gold + 25.5f); }},
      {"addMoney", [](DataManager& dm) { dm.addMoney(300); },
       [](const DataManager& dm, const PlayerData& b) { EXPECT_FLOAT_EQ(dm.PlayerData()->Money, b.Money + 300); }},
      {"addMoney negative", [](DataManager& dm) { dm.addMoney(-5); },
       [](const DataManager& dm, const PlayerData& b) { EXPECT_FLOAT_EQ(dm.PlayerData()->Money, b.Money); }},
      {"AddLv",
       [](DataManager& dm) {
         // 60 is below the need of 100: AddLv does not ask whether the need is met, and it clears
         // the experience instead of carrying a remainder over.
         dm.PlayerData()->Exp = 60;
         dm.AddLv();
       },
       [](const DataManager& dm, const PlayerData& b) {
         EXPECT_EQ(dm.PlayerData()->PlayerLevel, b.PlayerLevel + 1);
         EXPECT_FLOAT_EQ(dm.PlayerData()->Exp, 0);
         EXPECT_EQ(dm.nowLv, 2);
         EXPECT_FLOAT_EQ(dm.needExp, 250);
         EXPECT_EQ(dm.clickAdProb, 45);
       }},
      {"FarmUp", [](DataManager& dm) { dm.FarmUp(1, 100); },
       [](const DataManager& dm, const PlayerData& b) {
         EXPECT_FLOAT_EQ(dm.PlayerData()->Gold, b.Gold - 100);
         EXPECT_EQ(dm.PlayerData()->farms[0].lv, b.farms[0].lv + 1);
       }},
      {"FarmStarUp", [](DataManager& dm) { dm.FarmStarUp(1); },
       [](const DataManager& dm, const PlayerData& b) {
         EXPECT_EQ(dm.PlayerData()->farms[0].star, b.farms[0].star + 1);
         // Each star of the farm adds 0.02, so the first star of a farm without any gives 0.02.
         EXPECT_FLOAT_EQ(dm.addPer(), 0.02f * static_cast<float>(b.farms[0].star + 1));
       }},
      {"AddEgg", [](DataManager& dm) { EXPECT_EQ(dm.AddEgg(1), 1); },
       [](const DataManager& dm, const PlayerData& b) {
         EXPECT_EQ(dm.PlayerData()->farms[0].aniNum, b.farms[0].aniNum + 1);
       }},
      {"AddEgg of a missing kind", [](DataManager& dm) { EXPECT_EQ(dm.AddEgg(99), 0); },
       [](const DataManager& dm, const PlayerData& b) {
         // A kind without a farm changes no farm and returns 0, yet the common checks after the
         // loop's operation still expect a save.
         EXPECT_EQ(ordered_json(*dm.PlayerData())["farms"], ordered_json(b)["farms"]);
       }},
      {"FarmActive", [](DataManager& dm) { dm.FarmActive(2); },
       [](const DataManager& dm, const PlayerData&) { EXPECT_TRUE(dm.PlayerData()->farms[1].isActive); }},
      {"enterActiveTime", [](DataManager& dm) { dm.enterActiveTime(2); },
       [](const DataManager& dm, const PlayerData&) { EXPECT_NE(dm.PlayerData()->farms[1].activeTime, 0); }},
      {"storeLvUp", [](DataManager& dm) { dm.storeLvUp(10); },
       [](const DataManager& dm, const PlayerData& b) {
         EXPECT_EQ(dm.PlayerData()->storeData.lv, 2);
         EXPECT_FLOAT_EQ(dm.PlayerData()->Gold, b.Gold - 10);
         EXPECT_FLOAT_EQ(dm.storeLimit, 80);
         EXPECT_EQ(dm.storeCarLv, "car2");
       }},
      {"AddStoreValue caps at the limit",
       [](DataManager& dm) {
         // 30 + 30 = 60 is over the level 1 limit of 50, so the second call fills the store and
         // drops the remaining 10.
         dm.AddStoreValue(30);
         dm.AddStoreValue(30);
       },
       [](const DataManager& dm, const PlayerData&) { EXPECT_FLOAT_EQ(dm.PlayerData()->storeData.storeValue, 50); }},
      {"minStoreValue takes one load",
       [](DataManager& dm) {
         // One load is perIncome, 5 at store level 1, so 12 leaves 7.
         dm.AddStoreValue(12);
         EXPECT_FLOAT_EQ(dm.minStoreValue(), 5);
       },
       [](const DataManager& dm, const PlayerData&) { EXPECT_FLOAT_EQ(dm.PlayerData()->storeData.storeValue, 7); }},
      {"minStoreValue empties a small store",
       [](DataManager& dm) {
         // With less than a full load of 5 in stock, the call takes and returns what is there.
         dm.AddStoreValue(3);
         EXPECT_FLOAT_EQ(dm.minStoreValue(), 3);
       },
       [](const DataManager& dm, const PlayerData&) { EXPECT_FLOAT_EQ(dm.PlayerData()->storeData.storeValue, 0); }},
      {"ChangeNewPlayer", [](DataManager& dm) { dm.ChangeNewPlayer(); },
       [](const DataManager& dm, const PlayerData&) { EXPECT_FALSE(dm.PlayerData()->IsNewPlayer); }},
      {"SyncAdCount", [](DataManager& dm) { dm.SyncAdCount(17, 230); },
       [](const DataManager& dm, const PlayerData&) {
         EXPECT_EQ(dm.PlayerData()->AdCoin, 17);
         EXPECT_EQ(dm.PlayerData()->TotalADCount, 230);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    eng::Settings().DeleteKey(DataManager::PlayerKey);
    DataManager& dm = Restart();
    // A full copy, because the operation changes the live record in place.
    const PlayerData before = *dm.PlayerData();
    // Without this step EndTime would already equal the current time from the start's own save,
    // and the check below could not tell whether the operation saved.
    eng::Clock::Advance(std::chrono::seconds(3));
    c.op(dm);
    c.check(dm, before);
    // Holds for the operations that change nothing as well, such as the negative amount: they save
    // and stamp the time too.
    EXPECT_EQ(dm.PlayerData()->EndTime, eng::Clock::NowLocalTicks());
    EXPECT_EQ(Stored(DataManager::PlayerKey), InMemory(dm));
  }
}

TEST_F(DataManagerTest, MoneyIsReportedToThePlatformOnlyWhenEarned) {
  LogCapture log;
  DataManager& dm = Started();
  dm.addMoney(-5);
  EXPECT_EQ(native_->CountOf("getRedPocket"), 0u);
  dm.addMoney(1234.5f);
  const auto calls = native_->CallsOf("getRedPocket");
  ASSERT_EQ(calls.size(), 1u);
  // Arguments cross the bridge as text, so the amount is compared as a string.
  EXPECT_EQ(calls[0].args, (eng::Native::Args{"1234.5"}));
}

// The calls the save store and the player record make reach the native side by their native names.
TEST_F(DataManagerTest, BridgeCallsUseTheNativeNames) {
  LogCapture log;
  native_->ints["getVersion"] = 42;
  sdk_->SDKRegister("0123456789abcdef0123456789abcdef");
  sdk_->GetRedPocket(1234.5f);
  sdk_->GetRedPocket(0.1f);
  sdk_->PlayInteractionAd();
  bool skipped = false;
  int calls = 0;
  // The callback is kept until the native side answers. It captures locals by reference, so the
  // answers must be delivered within this test, as they are below.
  sdk_->PlayFullScreenAd([&](bool skip) {
    skipped = skip;
    ++calls;
  });
  EXPECT_EQ(sdk_->GetVersion(), 42);
  // GetVersion above is the sixth call, so the indexes 0 to 5 follow the order of the calls above.
  ASSERT_EQ(native_->calls.size(), 6u);
  EXPECT_EQ(native_->calls[0].name, "SDKRegister");
  EXPECT_EQ(native_->calls[0].args, (eng::Native::Args{"0123456789abcdef0123456789abcdef"}));
  EXPECT_EQ(native_->calls[1].name, "getRedPocket");
  EXPECT_EQ(native_->calls[1].args, (eng::Native::Args{"1234.5"}));
  EXPECT_EQ(native_->calls[2].args, (eng::Native::Args{"0.1"}));
  EXPECT_EQ(native_->calls[3].name, "showInteractionAd");
  EXPECT_EQ(native_->calls[4].name, "playFullScreen");
  EXPECT_EQ(native_->calls[5].name, "getVersion");

  sdk_->PlayFullScreenCallBack("True");  // only the exact "true" means skipped
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(skipped);
  // The first answer used up the pending callback, so a second one must not reach it.
  sdk_->PlayFullScreenCallBack("true");  // nothing pending any more
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Has("full screen callback"));
}

TEST_F(DataManagerTest, AddExpStopsAtTheLevelsNeed) {
  LogCapture log;
  DataManager& dm = Started();
  dm.PlayerData()->Exp = 90;
  // Taken while memory holds 90 that was never saved, so it still contains the experience from the
  // start. Equality at the end proves that AddExp wrote nothing.
  const ordered_json stored = Stored(DataManager::PlayerKey);
  // The test is made before adding: 90 is below 100, so all 30 are added and the result passes the
  // need.
  dm.AddExp(30);  // below the need: all of it, even past the need
  EXPECT_FLOAT_EQ(dm.PlayerData()->Exp, 120);
  dm.AddExp(5);  // at or above the need: nothing
  EXPECT_FLOAT_EQ(dm.PlayerData()->Exp, 120);
  // Exactly at the need already counts as reached.
  dm.PlayerData()->Exp = 100;
  dm.AddExp(5);
  EXPECT_FLOAT_EQ(dm.PlayerData()->Exp, 100);
  EXPECT_EQ(Stored(DataManager::PlayerKey), stored);  // experience is saved by the caller
}

TEST_F(DataManagerTest, AdCoolDownAfterAVideo) {
  // Without an ADCD row the cool-down is 3 seconds; with one, its value is used. The row ends with
  // a comma because LoadTables pastes it in front of another.
  for (const auto& [extra, expected] : {std::pair<std::string, float>{"", 3.0f},
                                        std::pair<std::string, float>{R"({"key":"ADCD","value":"8"},)", 8.0f}}) {
    SCOPED_TRACE(extra);
    LogCapture log;
    LoadTables(extra);
    eng::Settings().DeleteKey(DataManager::PlayerKey);
    DataManager& dm = Restart();
    const int32_t videos = dm.PlayerData()->videoNum;
    dm.ResetADCDTime();
    EXPECT_FLOAT_EQ(dm.ADCDTimes(), expected);
    EXPECT_EQ(dm.PlayerData()->videoNum, videos + 1);
    EXPECT_EQ(Stored(DataManager::PlayerKey)["videoNum"], videos + 1);
    // No scene runs here, so time is passed by hand: 3 - 1 - 3 = -1, and likewise 8 - 1 - 8 = -1.
    dm.Update(1.0f);
    dm.Update(expected);
    EXPECT_FLOAT_EQ(dm.ADCDTimes(), -1.0f);  // keeps counting below zero
  }
}

TEST_F(DataManagerTest, ShowAdByKind) {
  LogCapture log;
  DataManager& dm = Started();
  struct Case {
    int32_t type;
    size_t interaction, fullScreen;
  };
  // Type 1 shows an interaction ad and type 2 a full screen one, and the other values here show
  // nothing. Type 3 is left out because it picks at random and is tested below.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 1}, Case{4, 0, 0}, Case{-1, 0, 0}}) {
    SCOPED_TRACE(c.type);
    native_->calls.clear();
    dm.showAd(c.type);
    EXPECT_EQ(native_->CountOf("showInteractionAd"), c.interaction);
    EXPECT_EQ(native_->CountOf("playFullScreen"), c.fullScreen);
  }
  native_->calls.clear();
  // An even choice gives about 500 of each with a standard deviation near 16. The bounds lie 70
  // away, over four deviations, so a chance failure is very rare.
  for (int i = 0; i < 1000; ++i) dm.showAd(3);
  const size_t interaction = native_->CountOf("showInteractionAd");
  EXPECT_EQ(interaction + native_->CountOf("playFullScreen"), 1000u);
  EXPECT_GT(interaction, 430u);
  EXPECT_LT(interaction, 570u);
}

TEST_F(DataManagerTest, ClickAndViewAdsFollowTheirKindAndChance) {
  LogCapture log;
  DataManager& dm = Started();
  struct Case {
    const char* name;
    int32_t kind, prob;
    size_t expected;
  };
  // The chance is a percentage, so 0 and 100 give certain results. Kind 0 shows nothing even at
  // 100.
  for (const Case& c : {Case{"no kind", 0, 100, 0}, Case{"never", 1, 0, 0}, Case{"always", 1, 100, 100}}) {
    SCOPED_TRACE(c.name);
    dm.clickType = dm.viewType = c.kind;
    dm.clickAdProb = dm.viewAdProb = c.prob;
    native_->calls.clear();
    for (int i = 0; i < 100; ++i) dm.showClickAd();
    EXPECT_EQ(native_->CountOf("showInteractionAd"), c.expected);
    native_->calls.clear();
    for (int i = 0; i < 100; ++i) dm.showViewAd();
    EXPECT_EQ(native_->CountOf("showInteractionAd"), c.expected);
  }
  dm.clickType = 1;
  dm.clickAdProb = 40;
  native_->calls.clear();
  for (int i = 0; i < 1000; ++i) dm.showClickAd();
  // 40 percent of 1000 is 400 with a standard deviation of about 15.5, so the margin of 60 is
  // nearly four deviations.
  EXPECT_NEAR(static_cast<double>(native_->CountOf("showInteractionAd")), 400.0, 60.0);
}

TEST_F(DataManagerTest, VersionPrefersTheStoredValue) {
  LogCapture log;
  // The version does not depend on the player record, so the store is not started.
  DataManager& dm = Make();
  native_->ints["getVersion"] = 17;
  // Nothing is stored yet, so the answer comes from the native side.
  EXPECT_EQ(dm.Version(), 17);
  dm.SetVersion(3);
  EXPECT_EQ(dm.Version(), 3);
  EXPECT_EQ(eng::Settings().GetInt(DataManager::VersionKey), 3);
}

// The server owns the ad-coin count; a prize it has not confirmed yet stays on top of it, whichever
// answer brings the count.
TEST_F(DataManagerTest, TheServersAdCoinCountKeepsUnconfirmedPrizesAndANegativeOneIsRefused) {
  LogCapture log;
  eng::Settings().DeleteKey(DataManager::PlayerKey);
  DataManager& dm = Restart();
  dm.PlayerData()->AdCoin = 12;
  dm.SyncAdCount(-1, 230);
  EXPECT_TRUE(log.ExpectError("negative adCoin from the server refused: -1, kept 12"));
  EXPECT_EQ(dm.PlayerData()->AdCoin, 12);
  EXPECT_EQ(dm.PlayerData()->TotalADCount, 230);
  dm.SyncAdCount(0, 231);
  EXPECT_EQ(dm.PlayerData()->AdCoin, 0);
  dm.PlayerData()->WinAdCoinPrize(1, 5);
  dm.SyncAdCount(3, 232);
  EXPECT_EQ(dm.PlayerData()->AdCoin, 8);
  dm.PlayerData()->ConfirmAdCoinPrize(1, 8);
  EXPECT_EQ(dm.PlayerData()->AdCoin, 8);
}

TEST_F(DataManagerTest, SyncAdCountAsksTheServerWithAnEmptyBody) {
  LogCapture log;
  DataManager& dm = Started();
  // The fixture does not create a NetWork, so this test adds its own before asking for the count.
  root_.CreateChild("net")->AddComponent<NetWork>();
  dm.SyncAdCount();
  EXPECT_TRUE(log.ExpectError("id:syncadcount"));
}

// Text with quotes, controls and Chinese survives; values that JSON cannot hold fail the save and
// leave the last good record in place instead of storing one that could not be read again.
TEST_F(DataManagerTest, UnusualValuesSaveOrFailCleanly) {
  LogCapture log;
  DataManager& dm = Started();
  // The space after \x01 matters: a hexadecimal escape takes in every hex digit that follows, and
  // the e of "end" is one.
  dm.PlayerData()->NickName = "游客 \"a\\b\"\n\t\x01 end";
  dm.SavePlayerData();
  EXPECT_EQ(StoredJson(DataManager::PlayerKey)["NickName"], dm.PlayerData()->NickName);
  const std::string good = eng::Settings().GetString(DataManager::PlayerKey);

  struct Case {
    const char* name;
    std::function<void(PlayerData&)> spoil;
  };
  // JSON has no NaN or infinity, and the JSON library would write null for them without complaint,
  // so the save itself has to refuse. The broken texts are a three-byte character missing its last
  // byte and the encoded surrogate U+D800.
  const Case cases[] = {
      {"NaN gold", [](PlayerData& p) { p.Gold = std::nanf(""); }},
      {"infinite money", [](PlayerData& p) { p.Money = std::numeric_limits<float>::infinity(); }},
      {"broken UTF-8", [](PlayerData& p) { p.NickName = "\xe6\xb8"; }},
      {"surrogate in UTF-8", [](PlayerData& p) { p.OpenId = "\xed\xa0\x80"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Put back after the case, so that each failure is caused by one spoiled field alone.
    const PlayerData saved = *dm.PlayerData();
    c.spoil(*dm.PlayerData());
    dm.SavePlayerData();
    EXPECT_TRUE(log.ExpectErrorContaining("get error while save playerdata : "));
    EXPECT_EQ(eng::Settings().GetString(DataManager::PlayerKey), good);
    *dm.PlayerData() = saved;
  }
}

TEST_F(DataManagerTest, ASaveWithoutALoadedRecordReportsAndStoresNothing) {
  LogCapture log;
  // Made without Init, so there is no record to save.
  DataManager& dm = Make();
  dm.SavePlayerData();
  EXPECT_TRUE(log.ExpectErrorContaining("get error while save playerdata : "));
  EXPECT_FALSE(eng::Settings().HasKey(DataManager::PlayerKey));
}

}  // namespace

namespace {
// Runs a function in every frame's Update.
struct EachFrame : eng::Component {
  std::function<void()> action;
  explicit EachFrame(std::function<void()> a) : action(std::move(a)) {}
  void Update(float) override { action(); }
};
}  // namespace

// Many changes within one frame are one write at the frame's end; a reload, the save store going
// away and the frame's end each write what waits, so nothing is lost.
TEST_F(DataManagerTest, ChangesWithinAFrameAreWrittenAtItsEnd) {
  struct Case {
    const char* name;
    std::function<void(DataManager&)> after;  // after two changes, in the same frame
    double gold;                              // stored after the frame, over the start
  };
  // The two changes add 5 + 7 = 12 and the third brings it to 42. A reload must write the waiting
  // changes before it reads, or it would bring back the old balance.
  const Case cases[] = {
      {"the frame ends", [](DataManager&) {}, 12},
      {"a third change", [](DataManager& dm) { dm.addGold(30); }, 42},
      {"a reload reads the changes", [](DataManager& dm) { dm.LoadPlayerData(); }, 12},
      {"the save store goes away", [this](DataManager&) { DropChildren(); }, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old store goes before the key is deleted, so a save it may still write on its way out
    // cannot bring the key back.
    DropChildren();
    eng::Settings().DeleteKey(DataManager::PlayerKey);
    sdk_ = root_.CreateChild("sdk")->AddComponent<SDKManager>();
    DataManager& dm = Started();
    const double gold = dm.PlayerData()->Gold;
    const std::string before = eng::Settings().GetString(DataManager::PlayerKey);
    std::vector<std::string> storedInFrame;
    eng::Scene scene("frame");
    // With a current scene, saves wait for the end of the frame. The other tests have none and
    // find the record stored as soon as the call returns.
    scene.MakeCurrent();
    bool done = false;
    scene.CreateRoot("game")->AddComponent<EachFrame>([&] {
      // Limits the changes to one frame. It also keeps the reference to the store from being used
      // again after the case that destroys it.
      if (done) return;
      done = true;
      dm.addGold(5);
      storedInFrame.push_back(eng::Settings().GetString(DataManager::PlayerKey));
      dm.addGold(7);
      storedInFrame.push_back(eng::Settings().GetString(DataManager::PlayerKey));
      // Comes last because it may destroy the store that dm refers to.
      c.after(dm);
    });
    scene.Step(1.f / 60);
    ASSERT_EQ(storedInFrame.size(), 2u);
    // Both copies were taken right after a change and must still show the text from before the
    // frame.
    EXPECT_TRUE(storedInFrame[0] == before && storedInFrame[1] == before) << "written within the frame";
    EXPECT_DOUBLE_EQ(Stored(DataManager::PlayerKey)["Gold"].get<double>(), gold + c.gold);
    // dm_ is checked rather than dm, since DropChildren clears the pointer while the reference
    // would dangle.
    if (dm_) {
      EXPECT_EQ(Stored(DataManager::PlayerKey), InMemory(*dm_));
    }
    // Cleared while the scene still exists, so the next case does not start with a destroyed scene
    // as the current one.
    eng::Scene::SetCurrent(nullptr);
  }
}
