// Saves that the disk refuses: the game reports them through the store's one throttled line, not a
// line of its own per save on top of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "engine/io/SettingsStore.h"
#include "foundation/TableManager.h"
#include "tests/support/FileSizeLimit.h"
#include "scenes/GameRoot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SaveFailureLog, AFullDiskIsOneLineAMinuteNotLinesPerSave) {
  eng::Deploy::Set("SaveKey", "90817263544536271809918273645500");
  TableManager::Clear();
  TableManager::GetDataFromJson({"Config", R"([{"key":"ExcitedSpeedMul","value":"1"},
      {"key":"ADViewType","value":"0"},{"key":"ADClickType","value":"0"}])"});
  TableManager::GetDataFromJson({"LevelUp", R"([{"Level":1,"LevelUpExp":100}])"});
  TableManager::GetDataFromJson({"Store", R"([{"ID":1,"storageLimit":50,"perIncome":5}])"});
  TableManager::GetDataFromJson({"FarmActive", R"([{"farmType":1}])"});
  for (const char* empty : {"Farm", "SevenGoal", "SevenGoalWithDrawItem", "Task", "WithDraw", "WithDrawNewPlayer"})
    TableManager::GetDataFromJson({empty, "[]"});
  testing_support::TempDir dir;
  const std::string file = dir.File("settings.db");
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(file));
  eng::Clock::SetNowLocal({2026, 6, 1, 9, 0, 0});
  auto root = std::make_unique<GameRoot>(GameRoot::Parts{.loader = false, .audio = false, .server = false});
  DataManager* dm = &root->data();
  {
    testing_support::LogCapture quiet;
    dm->Init();
  }
  // A record bigger than the log already holds, so that every save must grow a file.
  dm->PlayerData()->NickName = std::string(300 * 1024, 'n');
  const auto before = dm->PlayerData()->Gold;
  testing_support::LogCapture log;
  {
    testing_support::FileSizeLimit full(std::filesystem::file_size(file));
    for (int i = 0; i < 100; ++i) {
      dm->addGold(1);
      eng::Clock::Advance(std::chrono::milliseconds(100));
    }
  }
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.ExpectErrorContaining("stored settings: write failed in " + file));
  dm->addGold(1);
  EXPECT_TRUE(log.HasContaining("work again after 100 failed"));
  // What was earned meanwhile stayed in memory and reaches the file with the save that works.
  const auto stored = DataManager::ReadPlayerData(dm->decrypt(eng::Settings().GetString(DataManager::PlayerKey)));
  EXPECT_EQ(stored.Gold, before + 101);
  root.reset();
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
  TableManager::Clear();
}

}  // namespace
