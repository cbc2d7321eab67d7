// The store's checkpoint worker really moves the log back into the file: after its checkpoint the
// next save starts the log over instead of making it longer, so the log stays as long as a batch
// of saves however long the game runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/io/SettingsStore.h"
#include "tests/support/TempDir.h"

TEST(WalCheckpointer, AfterTheWorkersCheckpointTheNextSaveStartsTheLogOver) {
  testing_support::TempDir dir;
  const std::string path = dir.File("settings.db");
  eng::SettingsStore store(path);
  ASSERT_TRUE(store.ok());
  const std::string record(7000, 'x');
  for (int i = 0; i < 300; ++i) store.SetString("Player", record + std::to_string(i));
  const auto logSize = [&] { return std::filesystem::file_size(path + "-wal"); };
  // Saves now and then while the worker catches up (a batch wakes it at once; the wait only bounds
  // a starved machine): a save that leaves the log's length as it was went to its start.
  bool startedOver = false;
  for (int i = 0; i < 250 && !startedOver; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto before = logSize();
    store.SetString("Player", record + "again" + std::to_string(i));
    startedOver = logSize() == before;
  }
  EXPECT_TRUE(startedOver) << "the log only grows: " << logSize() << " bytes";
  EXPECT_EQ(store.GetString("Player").substr(7000, 5), "again");
}

// Saves without a pause (or a disk slower than the saves) leave no moment between two checkpoints
// when all of the log is copied: the log must still start over instead of growing with every save
// for the whole session. Each save here adds about a page; a log that never started over would
// hold all 20,000 of them (about 82 MB). The store here acts on a log of 1,000 pages.
TEST(WalCheckpointer, SavesWithoutAPauseStillStartTheLogOver) {
  testing_support::TempDir dir;
  const std::string path = dir.File("settings.db");
  eng::SettingsStore store(path, 1000);
  ASSERT_TRUE(store.ok());
  std::string record(2000, 'x');
  for (int i = 0; i < 20000; ++i) {
    record.replace(0, 8, std::to_string(10'000'000 + i));
    ASSERT_TRUE(store.SetString("Player", record));
  }
  EXPECT_LT(std::filesystem::file_size(path + "-wal"), 20'000'000u);
  EXPECT_EQ(store.GetString("Player").substr(0, 8), "10019999");
}
