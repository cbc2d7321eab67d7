/*
 * Checks how "key = value" text becomes a dictionary, and whether that dictionary is filled from a
 * file under the resource root or from a copy kept in the settings store. The parser is tested
 * through a static call without an object; the fixture tests write two small files into a
 * temporary root, add the manager to a node and read texts back. A lookup that fails gives back
 * the key and logs an error, so the tests check the captured log along with the result. A stored
 * copy has to be in the settings before the manager is created or Init is called, since the source
 * is chosen then.
 */
#include "foundation/LocalizationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Node.h"
#include "common/Resources.h"
#include "engine/io/SettingsStore.h"
#include "foundation/Errors.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// A resource root of its own with the two localisation files.
class LocalizationFixture : public ::testing::Test {
 protected:
  // The root is redirected before a test calls Create, because the manager reads its file as soon
  // as it is added to the node. "hello" differs between the two files, so one lookup shows which
  // of them is loaded.
  void SetUp() override {
    savedRoot_ = eng::Resources::Root();
    eng::Resources::SetRoot(dir_.path());
    std::filesystem::create_directories(dir_.File("Config"));
    Write("zhhans", "hello = 你好\ngold = 金币 {0}\n");
    Write("zhhans_audit", "hello = 审核\n");
  }
  // The resource root is shared by the whole process, so later tests would otherwise look into a
  // deleted directory.
  void TearDown() override { eng::Resources::SetRoot(savedRoot_); }

  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // manager opens it.
    std::ofstream(dir_.File("Config/" + name + ".txt"), std::ios::binary) << text;
  }
  LocalizationManager* Create() { return root_.AddComponent<LocalizationManager>(); }

  testing_support::LogCapture log_;
  testing_support::TempDir dir_;
  std::string savedRoot_;
  // Declared last and so destroyed first, while the log capture and the directory still exist.
  eng::Node root_{"root"};
};

}  // namespace

TEST(LocalizationParse, LineRules) {
  // A run of equals signs separates once ("x==y" gives "y"), but a later one stays in the value
  // ("b = c"). A lone \r ends a line too, the two characters \n inside a value become a real line
  // break, and trimming also takes control characters, the wide space and the no-break space. Of
  // repeated keys the last wins.
  const auto dic = LocalizationManager::Parse(
      "// a comment = not a text\n"
      "no separator here\n"
      "=starts with equals\n"
      "ends with equals=\n"
      "\n\r\n\t\x01"
      "x==y\n"
      "a = b = c\n"
      "  spaced key  =  spaced value  \r"
      "multi = b\\nc\n"
      "\xE3\x80\x80wide\xE3\x80\x80=\xC2\xA0nbsp\n"
      "tab\tinside = v\tw\n"
      "blank = \n"
      "dup = first\n"
      "dup = second");
  const std::unordered_map<std::string, std::string> expected = {
      {"x", "y"},        {"a", "b = c"},   {"spaced key", "spaced value"},
      {"multi", "b\nc"}, {"wide", "nbsp"}, {"tab\tinside", "v\tw"},
      {"blank", ""},  // "blank = " has a value part (a space) until it is trimmed
      {"dup", "second"},
  };
  EXPECT_EQ(dic, expected);
}

TEST(LocalizationParse, ByteOrderMarkStaysOnTheFirstKey) {
  const auto dic = LocalizationManager::Parse("\xEF\xBB\xBFhello = 你好\nbye = 再见\n");
  EXPECT_EQ(dic.count("hello"), 0u);
  EXPECT_EQ(dic.at("\xEF\xBB\xBFhello"), "你好");
  EXPECT_EQ(dic.at("bye"), "再见");
}

TEST_F(LocalizationFixture, ReadsTheShippedFileAndLooksUp) {
  auto* lang = Create();
  EXPECT_EQ(LocalizationManager::Instance(), lang);
  EXPECT_EQ(lang->GetString("hello"), "你好");
  EXPECT_EQ(lang->GetStringFormat("gold", 12), "金币 12");
  EXPECT_EQ(lang->GetString("missing_key"), "missing_key");
  EXPECT_TRUE(log_.ExpectError("can not find key in zhhans.txt, key : missing_key"));
  EXPECT_EQ(lang->GetStringFormat("missing_fmt", 1), "missing_fmt");
  EXPECT_TRUE(log_.ExpectError("can not find key in zhhans.txt, key : missing_fmt"));
}

TEST_F(LocalizationFixture, TooFewValuesRaise) {
  auto* lang = Create();
  // The text of "gold" holds {0} and no value is passed. This throws, unlike a missing key, which
  // is logged and returned.
  EXPECT_THROW(lang->GetStringFormat("gold"), FormatError);
}

TEST_F(LocalizationFixture, EmptyTextFormatsAsItsKey) {
  auto* lang = Create();
  lang->RefreshDic("empty = \n");
  EXPECT_EQ(lang->GetString("empty"), "");
  // Formatting treats an empty text like a missing key, while GetString above returns it as it is.
  EXPECT_EQ(lang->GetStringFormat("empty", 1), "empty");
  EXPECT_TRUE(log_.ExpectError("can not find key in zhhans.txt, key : empty"));
}

TEST_F(LocalizationFixture, StoredCopyWinsOverTheShippedFile) {
  eng::Settings().SetString(kLocalizationText, "hello = 下载的");
  auto* lang = Create();
  EXPECT_EQ(lang->GetString("hello"), "下载的");
  EXPECT_EQ(lang->GetString("gold"), "gold");  // the stored copy replaces the file, it does not merge
  EXPECT_TRUE(log_.ExpectError("can not find key in zhhans.txt, key : gold"));
  // The audit file never takes the stored copy.
  lang->SwitchAudit();
  EXPECT_EQ(lang->GetString("hello"), "审核");
  // Init goes back to the stored copy.
  lang->Init();
  EXPECT_EQ(lang->GetString("hello"), "下载的");
}

TEST_F(LocalizationFixture, EmptyStoredCopyIsIgnored) {
  eng::Settings().SetString(kLocalizationText, "");
  auto* lang = Create();
  EXPECT_EQ(lang->GetString("hello"), "你好");
}

TEST_F(LocalizationFixture, RefreshDicReplacesTheTexts) {
  auto* lang = Create();
  // "gold" was in the file but not in this text, so its lookup below fails.
  lang->RefreshDic("hello = 新的\nnew_key = 新");
  EXPECT_EQ(lang->GetString("hello"), "新的");
  EXPECT_EQ(lang->GetString("new_key"), "新");
  EXPECT_EQ(lang->GetString("gold"), "gold");
  EXPECT_TRUE(log_.ExpectError("can not find key in zhhans.txt, key : gold"));
}

TEST_F(LocalizationFixture, UnreadableFileLeavesKeys) {
  std::filesystem::remove(dir_.File("Config/zhhans.txt"));
  auto* lang = Create();
  EXPECT_TRUE(log_.ExpectError("can not read localisation file Config/zhhans.txt"));
  EXPECT_EQ(lang->Count(), 0u);
  EXPECT_EQ(lang->GetString("hello"), "hello");
  EXPECT_TRUE(log_.ExpectError("can not find key in zhhans.txt, key : hello"));
}
