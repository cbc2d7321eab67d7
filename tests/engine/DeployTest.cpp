/*
 * Checks how eng::Deploy layers its values: an override file over the assets, and environment
 * variables over both when the program has named a prefix. The settings are static and shared by
 * the tests, so the probes use names of their own and the prefix is cleared at the end.
 */
#include "common/Deploy.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::LogCapture;
using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(Deploy, AnOverrideFileIsReadOverTheAssetsAndAnUnreadableOneIsReported) {
  LogCapture log;
  TempDir dir;
  const std::string file = dir.File("deploy.json");
  std::ofstream(file, std::ios::binary) << R"({"DeployTestProbe": "from the override", "DeployTestCount": 3})";
  ASSERT_TRUE(eng::Deploy::Load(file));
  EXPECT_EQ(eng::Deploy::String("DeployTestProbe"), "from the override");
  EXPECT_EQ(eng::Deploy::Int("DeployTestCount"), 3);
  EXPECT_FALSE(eng::Deploy::SaveKey().empty());  // the assets' values are there as well

  // Neither failure may disturb what was loaded before: a missing file and a JSON array each
  // return false and log their own message, and the probe is read again at the end.
  EXPECT_FALSE(eng::Deploy::Load(dir.File("missing.json")));
  EXPECT_TRUE(log.ExpectError("deployment settings: cannot read " + dir.File("missing.json")));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "[1, 2]";
  EXPECT_FALSE(eng::Deploy::Load(file));
  EXPECT_TRUE(log.ExpectError("deployment settings: " + file + " is not a JSON object"));
  EXPECT_EQ(eng::Deploy::String("DeployTestProbe"), "from the override");  // earlier values stay
}

// The program names its variables; the engine reads none of its own.
TEST(Deploy, EnvironmentOverridesAreReadUnderTheProgramsPrefixOnly) {
  eng::Deploy::Set("DeployTestUrl", "from the files");
  eng::Deploy::Set("DeployTestTimeout", 4);
  // The variable is the prefix followed by the setting's name in capitals, so DeployTestUrl is
  // looked up as SOMEGAME_DEPLOY_DEPLOYTESTURL.
  ScopedEnv url("SOMEGAME_DEPLOY_DEPLOYTESTURL", "from the environment");
  ScopedEnv timeout("SOMEGAME_DEPLOY_DEPLOYTESTTIMEOUT", "9");
  struct Case {
    const char* prefix;
    const char* url;
    int32_t timeout;
  };
  // The matching prefix sits in the middle on purpose: the last case shows that values taken from
  // the environment do not stick once the prefix changes. The text 9 must also come back as the
  // integer 9.
  for (const Case& c : {Case{"", "from the files", 4}, Case{"SOMEGAME_DEPLOY_", "from the environment", 9},
                        Case{"OTHER_DEPLOY_", "from the files", 4}}) {
    SCOPED_TRACE(c.prefix);
    eng::Deploy::SetEnvironmentPrefix(c.prefix);
    EXPECT_EQ(eng::Deploy::String("DeployTestUrl"), c.url);
    EXPECT_EQ(eng::Deploy::Int("DeployTestTimeout"), c.timeout);
  }
  eng::Deploy::SetEnvironmentPrefix("");
}

}  // namespace
