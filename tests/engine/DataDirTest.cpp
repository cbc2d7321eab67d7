/*
 * Checks when the data folder gets created and what is reported when a file already has its path.
 * The folder choice is static state in eng::DataDir, so each test points it into its own temporary
 * directory and a guard object clears it afterwards.
 */
#include "common/DataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/SettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

struct DefaultDataDir {
  // A destructor does this so that the path is cleared even when an assertion leaves the test
  // early.
  ~DefaultDataDir() { eng::DataDir::Set(""); }
};

TEST(DataDir, AFileInThePlaceOfTheFolderIsReportedOnceAndTheStoreThereCannotKeepData) {
  DefaultDataDir restore;
  testing_support::TempDir dir;
  const std::string file = dir.File("farm");
  std::ofstream(file) << "not a folder";
  eng::DataDir::Set(file);
  testing_support::LogCapture log;
  eng::DataDir::Get();
  // The second call must add no line: the log is compared below with a list of exactly one error.
  eng::DataDir::Get();
  EXPECT_EQ(eng::DataDir::Error(), file + " is a file, not a folder");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"data folder: " + file + " is a file, not a folder"});
  log.ExpectErrorContaining("data folder: ");

  eng::SettingsStore store(eng::DataDir::SettingsFile());
  EXPECT_FALSE(store.ok());
  // The store's own error has to carry the folder's cause, not just say that opening failed.
  EXPECT_NE(store.error().find(file + " is a file, not a folder"), std::string::npos) << store.error();
  EXPECT_TRUE(log.ExpectErrorContaining(file + "/settings.db"));
}

TEST(DataDir, PathMakesNothingAndGetMakesTheFolder) {
  DefaultDataDir restore;
  testing_support::TempDir dir;
  const std::string folder = dir.File("a/b");
  eng::DataDir::Set(folder);
  // Asking for the name must not touch the disk; Get below then makes both levels, a and b.
  EXPECT_EQ(eng::DataDir::SettingsFileName(), folder + "/settings.db");
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(eng::DataDir::Get(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(eng::DataDir::Error(), "");
}

}  // namespace
