// The support tool against real store files: what it refuses to import, what `show` tells support,
// and that a folder without a save, or one that cannot keep one, is said to be so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/Clock.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::TempDir;

// Runs one `save` command of farm-cli in its own process against dataDir. The args go into the
// command line as they are, so a caller quotes paths itself, while the folder is quoted here:
// Cli("show", "/tmp/x") runs save show --data-dir '/tmp/x'.
ProgramRun Cli(const std::string& args, const std::string& dataDir) {
  return testing_support::RunProgram("farm-cli", "save " + args + " --data-dir '" + dataDir + "'");
}

// Gives back the path in single quotes, ready to paste into Cli's args; it is not a path that Read
// or the filesystem calls could open.
std::string Write(const std::string& path, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a program is started on it.
  std::ofstream(path, std::ios::binary) << text;
  return "'" + path + "'";
}

// A file that cannot be opened reads as an empty string, so callers first assert that the export
// which writes it exited with 0.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the game cannot play is refused whole: a record without its identity (the login sends the
// GUID, the Id is how the player is known), a record the game never writes (levels of zero, no farms,
// farms the farm table does not know, identities longer than any the game makes).
TEST(FarmCli, ImportRefusesARecordTheGameCannotPlay) {
  const std::string guid = R"("GUID":"0123456789abcdef0123456789abcdef")";
  const std::string farm = R"("farms":[{"type":1,"isActive":true,"lv":1}])";
  // Left without its closing brace, so that a case can append further fields before closing the
  // record.
  const std::string good = "{" + guid + R"(,"Id":"123456789",)" + farm;
  // One character over the limit of 64; a name of exactly 64 is among the imported cases.
  const std::string longText(65, 'x');
  struct Case {
    std::string record;
    const char* refusal;  // nullptr: imported
  };
  // The record with zeros everywhere breaks several rules at once, and its expected text pins that
  // PlayerLevel is the one reported. "type must be string" is the JSON library's own wording for a
  // value of the wrong type.
  const Case cases[] = {
      {"{}", "it has no GUID"},
      {R"({"Id":"123456789","PlayerLevel":3,)" + farm + "}", "it has no GUID"},
      {R"({"GUID":"","Id":"123456789",)" + farm + "}", "it has no GUID"},
      {"{" + guid + "," + farm + "}", "it has no Id"},
      {"{" + guid + R"(,"Id":"",)" + farm + "}", "it has no Id"},
      {R"({"GUID":7,"Id":"123456789"})", "type must be string"},
      {"{" + guid + R"(,"Id":"123456789"})", "it has no farms"},
      {good + R"(,"farms":[]})", "it has no farms"},
      {R"({"GUID":"0","Id":"0","PlayerLevel":0,"Gold":0,"storeData":{"lv":0},"farms":[{"type":0,"lv":0}]})",
       "its PlayerLevel is below 1"},
      {good + R"(,"storeData":{"lv":0}})", "its store level is below 1"},
      {"{" + guid + R"(,"Id":"123456789","farms":[{"type":99,"lv":1}]})", "farm 99 is not in the farm table"},
      {"{" + guid + R"(,"Id":"123456789","farms":[{"type":1,"lv":1},{"type":1,"lv":2}]})", "farm 1 is there twice"},
      {"{" + guid + R"(,"Id":"123456789","farms":[{"type":1,"lv":40}]})", "farm 1 has no level 40"},
      {R"({"GUID":")" + longText + R"(","Id":"123456789",)" + farm + "}", "its GUID is longer than 64 characters"},
      {good + R"(,"NickName":")" + longText + R"("})", "its NickName is longer than 64 characters"},
      {good + R"(,"NickName":")" + std::string(64, 'x') + R"("})", nullptr},
      {good + "}", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // A new store for each case: an accepted import would otherwise change the record, and leave a
    // backup, for the cases after it.
    TempDir dir;
    ASSERT_EQ(Cli("new", dir.path()).code, 0);
    ASSERT_EQ(Cli("export '" + dir.File("before.txt") + "'", dir.path()).code, 0);
    const ProgramRun run = Cli("import " + Write(dir.File("record.json"), c.record), dir.path());
    // An accepted record replaces the player, so the comparisons below hold for refusals only.
    if (!c.refusal) {
      EXPECT_EQ(run.code, 0) << run.out;
      continue;
    }
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find(c.refusal), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("nothing changed"), std::string::npos) << run.out;
    // Refused must mean untouched: the exported record is the same byte for byte, and no backup
    // was made on the way to the refusal.
    ASSERT_EQ(Cli("export '" + dir.File("after.txt") + "'", dir.path()).code, 0);
    EXPECT_EQ(Read(dir.File("after.txt")), Read(dir.File("before.txt")));
    EXPECT_NE(Cli("backups", dir.path()).out.find("no backups"), std::string::npos);
  }
}

TEST(FarmCli, ShowSummarisesThePlayerInTheGamesUnitsAndPrintsTheRecordWithJson) {
  TempDir dir;
  const int64_t saved = eng::Clock::FromCivil({2026, 5, 1, 12, 0, 0});
  const std::string record = R"({"Id":"123456789","NickName":"游客12345","PlayerLevel":12,"Gold":1234567,)"
                             R"("Money":123456,"farms":[{"type":1,"isActive":true},{"type":2,"isActive":true},)"
                             R"({"type":3,"isActive":false}],"LoginDateTime":"2026-05-01 08:30:00",)"
                             R"("GUID":"0123456789abcdef0123456789abcdef","EndTime":)" +
                             std::to_string(saved) + "}";
  const std::string file = Write(dir.File("record.json"), record);
  // The folder holds no save yet, so this import has nothing to keep; only the second replaces a
  // record, which gives the "backups: 1" expected below.
  ASSERT_EQ(Cli("import " + file, dir.path()).code, 0);
  ASSERT_EQ(Cli("import " + file, dir.path()).code, 0);  // the first copy is kept as a backup

  const ProgramRun shown = Cli("show", dir.path());
  ASSERT_EQ(shown.code, 0) << shown.out;
  // Money counts 10000 units to the yuan and is cut, not rounded: 123456 units are 12.3456 yuan,
  // shown as 12.34. Two of the three farms have isActive true, hence "2 of 3".
  for (const char* line :
       {"player id:   123456789 (游客12345)\n", "level:       12\n", "gold:        1.23M (1234567)\n",
        "money:       12.34 yuan (123456 units)\n", "farms open:  2 of 3\n", "last login:  2026-05-01 08:30:00\n",
        "last save:   2026-05-01 12:00:00\n", "backups:     1, latest Player_MOXA_backup_"})
    EXPECT_NE(shown.out.find(line), std::string::npos) << "missing '" << line << "' in\n" << shown.out;

  const ProgramRun json = Cli("show --json", dir.path());
  ASSERT_EQ(json.code, 0) << json.out;
  // parse throws on text around the JSON, so this also checks that --json prints nothing else.
  // Values stay in stored units here.
  const auto parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["Player_MOXA"]["Id"], "123456789");
  EXPECT_EQ(parsed["Player_MOXA"]["Money"], 123456);
}

// Copies of damaged store files are listed with what can still be read of them.
TEST(FarmCli, BackupsListsDamagedStoreCopiesWithWhatTheyHold) {
  TempDir dir;
  ASSERT_EQ(Cli("new", dir.path()).code, 0);
  const std::string db = dir.File("settings.db");
  const std::string whole = db + ".damaged-20260101000000";
  const std::string spoilt = db + ".damaged-20260102000000";
  // Both copies are taken from the intact store, so the page wiped below is the only difference
  // between them.
  fs::copy_file(db, whole);
  fs::copy_file(db, spoilt);
  {
    // The table's only page, where every entry lives, is gone.
    std::fstream f(spoilt, std::ios::binary | std::ios::in | std::ios::out);
    // Opening with in and out keeps the existing content. Skipping 4096 bytes, SQLite's default
    // page size, leaves the first page with the file header and schema, so the copy still opens as
    // a database but has no entries to read.
    f.seekp(4096);
    f << std::string(4096, '\0');
  }
  // `new` makes up the Id, so it is read from the live store, which was not damaged.
  const std::string id = nlohmann::json::parse(Cli("show --json", dir.path()).out)["Player_MOXA"]["Id"];

  const ProgramRun run = Cli("backups", dir.path());
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find(whole + "  damaged store, "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("player record readable, player " + id + ", level 1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(spoilt + "  damaged store, 0 entries readable, no player record\n"), std::string::npos)
      << run.out;
  EXPECT_LT(run.out.find(whole), run.out.find(spoilt)) << "oldest first";
  EXPECT_NE(Cli("show", dir.path()).out.find("damaged:     2 copies of damaged store files, latest " + spoilt),
            std::string::npos);
}

// A mistyped --data-dir: the reading commands say there is no save there and make nothing.
TEST(FarmCli, ReadingAFolderWithoutASaveSaysSoAndMakesNothing) {
  TempDir dir;
  const std::string missing = dir.File("typo");
  fs::create_directory(dir.File("empty"));
  for (const std::string& command : {std::string("show"), std::string("show --json"), std::string("backups"),
                                     "export '" + dir.File("out.txt") + "'"}) {
    for (const std::string& folder : {missing, dir.File("empty")}) {
      SCOPED_TRACE(command + " in " + folder);
      const ProgramRun run = Cli(command, folder);
      EXPECT_EQ(run.code, 1) << run.out;
      EXPECT_NE(run.out.find("no save in " + folder), std::string::npos) << run.out;
    }
  }
  // Opening a SQLite database normally creates a missing file, so a reading command could leave a
  // store behind; export could likewise create its output before finding no save.
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_TRUE(fs::is_empty(dir.File("empty")));
  EXPECT_FALSE(fs::exists(dir.File("out.txt")));
}

TEST(FarmCli, AFolderThatCannotKeepASaveExitsNonZeroSayingWhy) {
  TempDir dir;
  const std::string file = dir.File("not-a-folder");
  Write(file, "x");
  // An empty file is no record either, but the folder has to be reported first. Exit code 3 sets a
  // folder that cannot keep a save apart from 1, a missing save or a refused record.
  for (const char* command : {"new", "show", "import '/dev/null'"}) {
    SCOPED_TRACE(command);
    const ProgramRun run = Cli(command, file);
    EXPECT_EQ(run.code, 3) << run.out;
    EXPECT_NE(run.out.find(file + " is a file, not a"), std::string::npos) << run.out;
  }

  // A read-only store: SQLite would open it for reading without a word.
  testing_support::GiveToOrdinaryUser(dir.path());
  // The steps report a failure as text, and the empty string means that all of them held.
  EXPECT_EQ(testing_support::AsOrdinaryUser([&]() -> std::string {
              const std::string data = dir.File("data");
              if (Cli("new", data).code != 0) return "no store was made";
              // This replaces all permission bits of the store file; the folder around it stays
              // writable.
              fs::permissions(data + "/settings.db", fs::perms::owner_read);
              // This record has no farms and would be refused with exit code 1 in a writable
              // store, so code 3 shows that the read-only store is noticed first.
              const std::string record =
                  Write(dir.File("r.json"), R"({"GUID":"0123456789abcdef0123456789abcdef","Id":"1"})");
              const ProgramRun run = Cli("import " + record, data);
              if (run.code != 3 || run.out.find(data + "/settings.db is read-only") == std::string::npos ||
                  run.out.find("nothing changed") == std::string::npos)
                return "import into a read-only store: exit " + std::to_string(run.code) + ", " + run.out;
              // The player is still printed, but the exit code tells a script that this store
              // cannot keep a save.
              const ProgramRun shown = Cli("show", data);
              if (shown.code != 3 || shown.out.find("player id:") == std::string::npos)
                return "show of a read-only store: exit " + std::to_string(shown.code) + ", " + shown.out;
              return "";
            }),
            "");
}

}  // namespace
