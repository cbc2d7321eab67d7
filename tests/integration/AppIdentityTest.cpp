// The programs name the game to the engine: the game and its support tool keep finding the player's
// data where it always was, and every program reads its deployment overrides from FARM_DEPLOY_<KEY>.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ProgramPath;
using testing_support::RunShell;
using testing_support::TempDir;

// A command line run from the folder cwd with the data-location variables removed, then the given
// ones set. A program that starts instead of refusing (the services) is stopped after a while.
std::string InEnvironment(const std::string& cwd, const std::vector<std::string>& assignments,
                          const std::string& program, const std::string& args) {
  std::string command = "cd '" + cwd + "' && timeout 20 env -u XDG_DATA_HOME -u HOME";
  for (const std::string& a : assignments) command += " '" + a + "'";
  return command + " '" + ProgramPath(program) + "' " + args;
}

TEST(AppIdentity, ThePlayersDataStaysWhereItWas) {
  TempDir dir;
  const std::string xdg = dir.File("xdg"), home = dir.File("home");
  struct Case {
    const char* label;
    std::vector<std::string> env;
    std::string args;
    std::string expected;  // the folder farm --where names, relative to dir when it starts with "./"
  };
  const Case cases[] = {
      {"XDG data home", {"XDG_DATA_HOME=" + xdg, "HOME=" + home}, "", xdg + "/idle-farm"},
      {"empty XDG data home", {"XDG_DATA_HOME=", "HOME=" + home}, "", home + "/.local/share/idle-farm"},
      {"home only", {"HOME=" + home}, "", home + "/.local/share/idle-farm"},
      {"neither", {}, "", "./idle-farm-data"},
      {"--data-dir", {"HOME=" + home}, "--data-dir '" + dir.File("given") + "'", dir.File("given")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto where = RunShell(InEnvironment(dir.path(), c.env, "farm", "--where " + c.args));
    ASSERT_EQ(where.code, 0) << where.out;
    EXPECT_EQ(where.out, c.expected + "/settings.db\n");

    // The support tool opens the same store: what it creates is where the game looks.
    const std::string file = (c.expected.rfind("./", 0) == 0 ? dir.path() + "/" : "") + c.expected + "/settings.db";
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    const auto created = RunShell(InEnvironment(dir.path(), c.env, "farm-cli", "save new " + c.args));
    ASSERT_EQ(created.code, 0) << created.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  }
}

TEST(AppIdentity, EveryProgramReadsItsDeploymentOverridesFromTheEnvironment) {
  TempDir dir;
  const std::string data = "--data-dir '" + dir.File("data") + "'";
  struct Case {
    const char* program;
    std::string variable;
    std::string args;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"farm", "FARM_DEPLOY_SDKPROFILE=" + dir.File("missing.json"), "--headless --quit-after 0 " + data, 2,
       "sdk profile cannot be read"},
      {"farm-cli", "FARM_DEPLOY_SAVEKEY=short", "save show " + data, 3, "save key is missing or not 32 characters"},
      {"farm-services", "FARM_DEPLOY_NETWORKKEY=short", "--port 0 --quiet " + data, 1,
       "network key must have 16, 24 or 32 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const auto run = RunShell(InEnvironment(dir.path(), {"HOME=" + dir.File("home"), c.variable}, c.program, c.args));
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
}

}  // namespace
