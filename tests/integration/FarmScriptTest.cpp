// The project's entry script as a new developer first meets it: asking it for help lists every
// command, and a command it does not know is named with the same list.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Program.h"

namespace {

const std::string kScript = std::string("'") + FARM_SOURCE_DIR + "/scripts/farm'";

TEST(FarmScriptTest, HelpListsEveryCommandAndAnUnknownOneIsNamed) {
  const char* commands[] = {"deps", "build", "test", "play", "bench", "fuzz", "balance", "help"};
  for (const char* ask : {"--help", "-h", "help"}) {
    SCOPED_TRACE(ask);
    const auto run = testing_support::RunShell(kScript + " " + ask);
    EXPECT_EQ(run.code, 0) << run.out;
    for (const char* c : commands) EXPECT_NE(run.out.find(std::string("\n  ") + c + " "), std::string::npos) << c;
  }
  const auto unknown = testing_support::RunShell(kScript + " plya");
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.out.find("unknown command 'plya'"), std::string::npos) << unknown.out;
  EXPECT_NE(unknown.out.find("\n  play "), std::string::npos) << unknown.out;
}

}  // namespace
