// A save interrupted by a hard kill: a child process saves the player record in a loop and is killed
// with SIGKILL at random moments. After every kill the store must open and hold a complete record
// that decrypts and parses, and no save that had returned may be lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "engine/io/SettingsStore.h"
#include "foundation/Cryption.h"
#include "foundation/TableManager.h"
#include "scenes/GameRoot.h"
#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kSaveKey = "90817263544536271809918273645500";

void LoadTables() {
  TableManager::Clear();
  TableManager::GetDataFromJson({"Config", R"([{"key":"ExcitedSpeedMul","value":"1"},
      {"key":"ADViewType","value":"0"},{"key":"ADClickType","value":"0"}])"});
  TableManager::GetDataFromJson({"LevelUp", R"([{"Level":1,"LevelUpExp":100}])"});
  TableManager::GetDataFromJson({"Store", R"([{"ID":1,"storageLimit":50,"perIncome":5}])"});
  TableManager::GetDataFromJson({"FarmActive", R"([{"farmType":1},{"farmType":2},{"farmType":3}])"});
  for (const char* empty : {"Farm", "SevenGoal", "SevenGoalWithDrawItem", "Task", "WithDraw", "WithDrawNewPlayer"})
    TableManager::GetDataFromJson({empty, "[]"});
}

// Runs in the child: saves for ever, each save a little different in size.
// It never returns into the test framework: a failure ends the child with its own exit code.
[[noreturn]] void SaveLoop(const std::string& file) {
  try {
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(file));
    LoadTables();
    GameRoot root({.loader = false, .audio = false, .server = false});
    DataManager* dm = &root.data();
    dm->Init();
    for (uint32_t i = 0;; ++i) {
      dm->PlayerData()->NickName = std::string(i % 97, 'x');
      dm->addGold(1);
    }
  } catch (...) {
  }
  _exit(3);
}

struct Check {
  bool ok = false;
  float gold = 0;
  std::string error;
};

Check ReadBack(const std::string& file) {
  Check c;
  auto store = std::make_unique<eng::SettingsStore>(file);
  if (!store->ok()) {
    c.error = "store did not open: " + store->error();
    return c;
  }
  const std::string text = store->GetString(DataManager::PlayerKey);
  try {
    const PlayerData p = nlohmann::ordered_json::parse(Cryption(kSaveKey).ConductDecrypt(text)).get<PlayerData>();
    c.gold = p.Gold;
    c.ok = true;
  } catch (const std::exception& e) {
    c.error = std::string("record unreadable: ") + e.what();
  }
  return c;
}

TEST(SaveKill, EveryKilledSaveLeavesACompleteRecord) {
  eng::Deploy::Set("SaveKey", kSaveKey);
  testing_support::TempDir dir;
  const std::string file = dir.File("settings.db");

  // The first start, in this process; the file is closed again before any child opens it.
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(file));
  LoadTables();
  {
    GameRoot root({.loader = false, .audio = false, .server = false});
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    root.data().Init();
    eng::Log::SetSink({});
  }
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
  float lastGold = ReadBack(file).gold;

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> waitMicros(3000, 25000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int kills = 0, progressed = 0;
  for (; kills < 50 && std::chrono::steady_clock::now() < deadline; ++kills) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveLoop(file);
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop ended by itself";

    const Check c = ReadBack(file);
    ASSERT_TRUE(c.ok) << "after kill " << kills << ": " << c.error;
    EXPECT_GE(c.gold, lastGold) << "a save that had returned was lost";
    if (c.gold > lastGold) ++progressed;
    lastGold = c.gold;
  }
  EXPECT_EQ(kills, 50);
  EXPECT_GT(progressed, 25) << "the children hardly saved at all";
  TableManager::Clear();
}

// Runs the support tool that was built beside this test binary.
testing_support::ProgramRun FarmCli(const std::string& args) { return testing_support::RunProgram("farm-cli", args); }

// The support story for a save that no longer reads: the game keeps the text under a backup key
// and starts a new player; support lists the backup, tries it, and puts back an earlier export.
TEST(SaveRecovery, SupportFindsTheKeptRecordAndRestoresAnExport) {
  // The tool reads the installation's deployment settings; this process uses the same ones.
  ASSERT_TRUE(eng::Deploy::Load());
  const std::string saveKey = eng::Deploy::SaveKey();
  testing_support::TempDir dir;
  const std::string dataDir = " --data-dir '" + dir.path() + "'";
  ASSERT_EQ(FarmCli("save new" + dataDir).code, 0);
  ASSERT_EQ(FarmCli("save export '" + dir.File("good.txt") + "'" + dataDir).code, 0);

  // The stored record is damaged; the next start of the game keeps it and begins anew.
  const std::string file = dir.File("settings.db");
  std::string damaged;
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(file));
  {
    damaged = eng::Settings().GetString(DataManager::PlayerKey);
    damaged.resize(damaged.size() - 10);
    eng::Settings().SetString(DataManager::PlayerKey, damaged);
    LoadTables();
    GameRoot root({.loader = false, .audio = false, .server = false});
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    root.data().Init();
    eng::Log::SetSink({});
    TableManager::Clear();
  }
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));

  const auto backups = FarmCli("save backups" + dataDir);
  ASSERT_EQ(backups.code, 0);
  const size_t at = backups.out.find(DataManager::BackupPrefix);
  ASSERT_NE(at, std::string::npos) << backups.out;
  const std::string key = backups.out.substr(at, backups.out.find(' ', at) - at);
  EXPECT_NE(backups.out.find("unreadable"), std::string::npos) << backups.out;

  ASSERT_EQ(FarmCli("save export '" + dir.File("kept.txt") + "' --backup " + key + dataDir).code, 0);
  std::ifstream kept(dir.File("kept.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);

  const auto refused = FarmCli("save import '" + dir.File("kept.txt") + "'" + dataDir);
  EXPECT_EQ(refused.code, 1) << refused.out;
  EXPECT_NE(refused.out.find("nothing changed"), std::string::npos) << refused.out;

  const auto restored = FarmCli("save import '" + dir.File("good.txt") + "'" + dataDir);
  EXPECT_EQ(restored.code, 0) << restored.out;
  std::ifstream good(dir.File("good.txt"), std::ios::binary);
  const std::string goodText(std::istreambuf_iterator<char>(good), {});
  const auto shown = FarmCli("save show --json" + dataDir);
  ASSERT_EQ(shown.code, 0) << shown.out;
  const auto shownJson = nlohmann::json::parse(shown.out);
  EXPECT_EQ(shownJson["Player_MOXA"]["Id"], nlohmann::json::parse(Cryption(saveKey).ConductDecrypt(goodText))["Id"]);

  EXPECT_EQ(FarmCli("save").code, 2);
  EXPECT_EQ(FarmCli("save import").code, 2);
  EXPECT_EQ(FarmCli("save new" + dataDir).code, 1);  // a player is stored: never replaced silently
  EXPECT_EQ(FarmCli("save show --deploy '" + dir.File("missing.json") + "'" + dataDir).code, 3);
}

}  // namespace
