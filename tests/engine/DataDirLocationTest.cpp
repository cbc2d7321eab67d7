// Where the player's data folder is when no folder is given: named by the program, under the XDG
// data home, else under the home folder, else beside the working directory.
#include "common/DataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// Runs in a fresh working directory and leaves the data folder unresolved and unnamed again.
class DataDirLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    fs::current_path(work_.path());
  }
  void TearDown() override {
    fs::current_path(saved_);
    eng::DataDir::Set("");
    eng::DataDir::SetAppName("");
  }
  TempDir work_;
  fs::path saved_;
};

TEST_F(DataDirLocation, FollowsTheEnvironmentAndCreatesTheFolder) {
  const std::string xdg = work_.File("xdg"), home = work_.File("home");
  struct Case {
    const char* label;
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG data home", xdg, home, xdg + "/some-game"},
      {"empty XDG data home", "", home, home + "/.local/share/some-game"},
      {"home only", std::nullopt, home, home + "/.local/share/some-game"},
      {"neither", std::nullopt, std::nullopt, "./some-game-data"},
      {"empty home", std::nullopt, "", "./some-game-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
    ScopedEnv homeEnv("HOME", c.home);
    eng::DataDir::Set("");
    eng::DataDir::SetAppName("some-game");
    EXPECT_EQ(eng::DataDir::Get(), c.expected);
    EXPECT_EQ(eng::DataDir::SettingsFile(), c.expected + "/settings.db");
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST_F(DataDirLocation, AGivenFolderNeedsNoNameAndNoNameAndNoFolderIsAWiringFault) {
  EXPECT_THROW(eng::DataDir::Get(), std::logic_error);
  eng::DataDir::Set(work_.File("given"));
  EXPECT_EQ(eng::DataDir::Get(), work_.File("given"));
}

}  // namespace
