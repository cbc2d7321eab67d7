// How the game itself starts with deployment values it cannot use, and with a data folder it cannot
// write while it runs its own services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/OrdinaryUser.h"
#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::TempDir;

// A deployment value that would play on and save nothing, or fail every request at once, stops the
// start with a line naming the key (never its value), as a deployment file that is not JSON does.
TEST(FarmStart, UnusableDeploymentValuesAreRefusedNamingTheKey) {
  TempDir dir;
  struct Case {
    const char* name;
    nlohmann::json values;
    const char* key;  // nullptr: the game starts
  };
  const Case cases[] = {
      {"save key not a text", {{"SaveKey", true}}, "SaveKey"},
      {"save key empty", {{"SaveKey", ""}}, "SaveKey"},
      {"save key of a length the cipher refuses", {{"SaveKey", "0123456789"}}, "SaveKey"},
      {"network key empty", {{"NetworkKey", ""}}, "NetworkKey"},
      {"negative time-out", {{"GameServerTimeout", -5}}, "GameServerTimeout"},
      {"time-out beyond any wait", {{"GameServerTimeout", 1e12}}, "GameServerTimeout"},
      {"time-out of zero", {{"RiskTimeout", 0}}, "RiskTimeout"},
      {"time-out with a fraction", {{"RealNameTimeout", 2.5}}, "RealNameTimeout"},
      {"time-out not a number", {{"DownloadTimeout", "soon"}}, "DownloadTimeout"},
      {"usable values", {{"SaveKey", "abcdefghijklmnopqrstuvwxyz012345"}, {"GameServerTimeout", 300}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File("deploy.json");
    std::ofstream(file) << c.values.dump();
    const ProgramRun run = RunProgram(
        "farm", "--headless --fast --quit-after 0.5 --deploy '" + file + "' --data-dir '" + dir.File("data") + "'");
    if (!c.key) {
      EXPECT_EQ(run.code, 0) << run.out;
      continue;
    }
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(std::string("farm: deployment setting ") + c.key + " is not usable"), std::string::npos)
        << run.out;
    if (c.values.begin()->is_string() && !c.values.begin()->get<std::string>().empty()) {
      EXPECT_EQ(run.out.find(c.values.begin()->get<std::string>()), std::string::npos) << "the value is not shown";
    }
  }
}

// The game's own services in a data folder that cannot be written: they keep their data in a
// temporary folder for the session, and the game starts and tells the player, as when it runs
// against other services.
TEST(FarmStart, LocalServicesInAFolderThatCannotBeWrittenStillStartTheGame) {
  TempDir dir;
  const std::string data = dir.File("data");
  testing_support::GiveToOrdinaryUser(dir.path());
  EXPECT_EQ(testing_support::AsOrdinaryUser([&]() -> std::string {
              fs::create_directory(data);
              fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
              const ProgramRun run =
                  RunProgram("farm", "--headless --fast --quit-after 2 --local-services --data-dir '" + data + "'");
              if (run.code != 0) return "exit " + std::to_string(run.code) + ": " + run.out;
              if (run.out.find("did not start") != std::string::npos) return "the services did not start: " + run.out;
              if (run.out.find("cannot keep the settings in " + data) == std::string::npos)
                return "the store's trouble is not told: " + run.out;
              if (run.out.find("the local services keep their data in ") == std::string::npos)
                return "where the services keep their data is not told: " + run.out;
              return "";
            }),
            "");
}

}  // namespace
