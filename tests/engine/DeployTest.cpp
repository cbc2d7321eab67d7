#include "engine/io/Deploy.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::LogCapture;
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

  EXPECT_FALSE(eng::Deploy::Load(dir.File("missing.json")));
  EXPECT_TRUE(log.ExpectError("deployment settings: cannot read " + dir.File("missing.json")));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "[1, 2]";
  EXPECT_FALSE(eng::Deploy::Load(file));
  EXPECT_TRUE(log.ExpectError("deployment settings: " + file + " is not a JSON object"));
  EXPECT_EQ(eng::Deploy::String("DeployTestProbe"), "from the override");  // earlier values stay
}

}  // namespace
