/*
 * Pins down how settings text becomes integers, floats, strings and comma lists, and what happens
 * when it cannot. The fixture loads one small table before each test, with values chosen to sit at
 * the edges of conversion. Each test also holds a LogCapture, because whether a failure is logged,
 * thrown or answered with the default is part of the checked behaviour.
 */
#include "foundation/Config.h"

#include <gtest/gtest.h>

#include "foundation/Errors.h"
#include "tests/support/TableFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::LogCapture;

class ConfigTest : public testing_support::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // ADCD appears twice, as 5 and 99, so a lookup shows which row wins. Huge lies above the
    // int32_t maximum of 2147483647.
    Load("Config", R"([
      {"key":"ADCD","value":"5","desc":"ad cool-down"},
      {"key":"Padded","value":"  -42 \t"},
      {"key":"Plus","value":"+8"},
      {"key":"Half","value":"12.5"},
      {"key":"Word","value":"abc"},
      {"key":"Empty","value":""},
      {"key":"Huge","value":"99999999999"},
      {"key":"Sci","value":"1e3"},
      {"key":"Inf","value":"inf"},
      {"key":"Comma","value":"1,5"},
      {"key":"DoubleSign","value":"+-3"},
      {"key":"RouletteAdCountList","value":"4,7,10"},
      {"key":"ADCD","value":"99"}])");
  }
};

TEST_F(ConfigTest, IntegersAcceptSignsAndSurroundingBlanks) {
  LogCapture log;
  EXPECT_EQ(Config::Get<int32_t>("ADCD"), 5);  // first of repeated keys
  EXPECT_EQ(Config::Get<int32_t>("Padded"), -42);
  EXPECT_EQ(Config::Get<int32_t>("Plus"), 8);
  EXPECT_EQ(Config::Get<int32_t>("ADCD", 3), 5);
}

TEST_F(ConfigTest, FloatsUseAPointAndStringsComeBackUnchanged) {
  LogCapture log;
  EXPECT_FLOAT_EQ(Config::Get<float>("Half"), 12.5f);
  EXPECT_FLOAT_EQ(Config::Get<float>("ADCD"), 5.0f);
  EXPECT_FLOAT_EQ(Config::Get<float>("Padded"), -42.0f);
  // The same text "1e3" is refused as an integer further down.
  EXPECT_FLOAT_EQ(Config::Get<float>("Sci"), 1000.0f);
  // Blanks survive here, so trimming belongs to the numeric conversions and not to the lookup.
  EXPECT_EQ(Config::Get<std::string>("Padded"), "  -42 \t");
  EXPECT_EQ(Config::Get<std::string>("RouletteAdCountList", "1"), "4,7,10");
  EXPECT_EQ(Config::Get("RouletteAdCountList", "1"), "4,7,10");
  EXPECT_EQ(Config::Get("ADCD", 3), 5);  // the default's type picks the conversion
  EXPECT_FLOAT_EQ(Config::Get("Half", 1.0f), 12.5f);
}

TEST_F(ConfigTest, AMissingKeyGivesTheDefaultSilentlyOrLogsAndThrows) {
  LogCapture log;
  EXPECT_EQ(Config::Get<int32_t>("Missing", 7), 7);
  EXPECT_FLOAT_EQ(Config::Get<float>("Missing", 2.5f), 2.5f);
  EXPECT_EQ(Config::Get<std::string>("Missing", "4,7,10"), "4,7,10");
  // Has to stand before the throwing calls below, which do log.
  EXPECT_TRUE(log.Errors().empty());

  EXPECT_THROW(Config::Get<int32_t>("Missing"), KeyNotFoundError);
  EXPECT_THROW(Config::Get<float>("missing"), KeyNotFoundError);
  EXPECT_THROW(Config::Get<std::string>("adcd"), KeyNotFoundError);  // keys are case-sensitive
  EXPECT_TRUE(log.ExpectError("不存在的配置,key:Missing"));
  EXPECT_TRUE(log.ExpectError("不存在的配置,key:missing"));
  EXPECT_TRUE(log.ExpectError("不存在的配置,key:adcd"));
}

TEST_F(ConfigTest, TextThatDoesNotConvertThrowsAFormatErrorEvenWithADefault) {
  LogCapture log;
  // "12.5" must fail as an integer instead of being cut to 12.
  for (const char* key : {"Half", "Word", "Empty", "Huge", "Sci", "Comma", "DoubleSign"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(Config::Get<int32_t>(key), FormatError);
    EXPECT_THROW(Config::Get<int32_t>(key, 1), FormatError);
  }
  // Half and Sci are left out because they are valid floats.
  for (const char* key : {"Word", "Empty", "Inf", "Comma", "DoubleSign"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(Config::Get<float>(key), FormatError);
    EXPECT_THROW(Config::Get<float>(key, 1.0f), FormatError);
  }
  // A failed conversion is reported by the exception alone.
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ConfigTest, CommaListsLogABadPieceAndKeepItsPlaceOrDropIt) {
  LogCapture log;
  EXPECT_EQ(Config::ToIntList("List", " 4, +7,10", std::nullopt), (std::vector<int32_t>{4, 7, 10}));
  EXPECT_EQ(Config::ToIntList("List", "", 0), std::vector<int32_t>{});
  // With a fallback of 0 the bad piece keeps its index, so 5 stays third. With std::nullopt it is
  // dropped and later values move up.
  EXPECT_EQ(Config::ToIntList("Costs", "3,x,5", 0), (std::vector<int32_t>{3, 0, 5}));
  EXPECT_TRUE(log.ExpectError("setting Costs: \"x\" is not an integer"));
  EXPECT_EQ(Config::ToIntList("Spins", "2,,5", std::nullopt), (std::vector<int32_t>{2, 5}));
  EXPECT_TRUE(log.ExpectError("setting Spins: \"\" is not an integer"));
  EXPECT_EQ(Config::ToIntList("Levels", "1,5,", 0), (std::vector<int32_t>{1, 5, 0}));  // a trailing comma
  EXPECT_TRUE(log.ExpectError("setting Levels: \"\" is not an integer"));
}

TEST_F(ConfigTest, WithoutTheSettingsTableEveryKeyIsMissing) {
  LogCapture log;
  // Removes the table that SetUp loaded; a default must still be returned without it.
  TableManager::Clear();
  EXPECT_EQ(Config::Get<int32_t>("ADCD", 3), 3);
  EXPECT_THROW(Config::Get<int32_t>("ADCD"), KeyNotFoundError);
  EXPECT_TRUE(log.ExpectError("没有该表格的数据 ConfigTbl"));
  EXPECT_TRUE(log.ExpectError("不存在的配置,key:ADCD"));
}

}  // namespace
