#include "engine/io/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <chrono>
#include <thread>

#include "engine/io/WalCheckpointer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using eng::SettingsStore;

TEST(SettingsStore, StringsIntsHasDeleteAndKeys) {
  SettingsStore s(":memory:");
  EXPECT_TRUE(s.ok());
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetString("a", "dflt"), "dflt");
  EXPECT_EQ(s.GetInt("n", 7), 7);
  EXPECT_TRUE(s.SetString("a", "你好"));
  EXPECT_TRUE(s.SetInt("n", -3));
  EXPECT_TRUE(s.SetString("a", std::string("x\0y", 3)));  // embedded zero survives
  EXPECT_EQ(s.GetString("a"), std::string("x\0y", 3));
  EXPECT_EQ(s.GetInt("n"), -3);
  // A value of the other type reads as the default, as a typed store would.
  EXPECT_EQ(s.GetInt("a", 9), 9);
  EXPECT_EQ(s.GetString("n", "d"), "d");
  s.SetString("Player_MOXA_bak1", "1");
  EXPECT_EQ(s.Keys("Player_"), std::vector<std::string>{"Player_MOXA_bak1"});
  s.DeleteKey("a");
  EXPECT_FALSE(s.HasKey("a"));
}

TEST(SettingsStore, ValuesSurviveReopening) {
  testing_support::TempDir dir;
  const auto path = dir.File("settings.db");
  {
    SettingsStore s(path);
    s.SetString("k", std::string(7000, 'x'));
    s.SetInt("sound", 0);
  }
  SettingsStore s(path);
  EXPECT_EQ(s.GetString("k").size(), 7000u);
  EXPECT_EQ(s.GetInt("sound", 1), 0);
}

TEST(SettingsStore, CorruptFileFallsBackToMemoryAndKeepsTheFile) {
  testing_support::TempDir dir;
  const auto path = dir.File("settings.db");
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string(8192, '\x5a');
  }
  testing_support::LogCapture log;
  SettingsStore s(path);
  EXPECT_FALSE(s.ok());
  EXPECT_TRUE(log.ExpectErrorContaining(path));
  EXPECT_TRUE(s.SetString("k", "v"));  // the game keeps running on memory
  EXPECT_EQ(s.GetString("k"), "v");
  EXPECT_EQ(std::filesystem::file_size(path), 8192u);  // the damaged file is left for support
}

TEST(SettingsStore, CheckpointsRunOnTheWorkerAfterABatchOfWrites) {
  testing_support::TempDir dir;
  const auto path = dir.File("settings.db");
  SettingsStore s(path);
  eng::WalCheckpointer worker(path);
  for (int i = 0; i < 200; ++i) {
    s.SetString("k" + std::to_string(i % 7), std::string(7000, 'x'));
    worker.Wrote();
  }
  // The batch wakes the worker at once; the wait only bounds a starved machine.
  for (int i = 0; i < 500 && worker.checkpoints() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(worker.checkpoints(), 1u);
  EXPECT_EQ(s.GetString("k3").size(), 7000u);
}
