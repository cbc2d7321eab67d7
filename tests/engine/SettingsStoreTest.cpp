#include "engine/io/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Clock.h"
#include "engine/io/WalCheckpointer.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempDir.h"

using eng::SettingsStore;

TEST(SettingsStore, StringsIntsHasDeleteAndKeys) {
  SettingsStore s(":memory:");
  EXPECT_TRUE(s.ok());
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetString("a", "dflt"), "dflt");
  EXPECT_EQ(s.GetInt("n", 7), 7);
  EXPECT_TRUE(s.SetString("a", "你好"));
  EXPECT_TRUE(s.SetInt("n", -3));
  EXPECT_TRUE(s.SetString("a", std::string("x\0y", 3)));  // embedded zero survives
  EXPECT_EQ(s.GetString("a"), std::string("x\0y", 3));
  EXPECT_EQ(s.GetInt("n"), -3);
  // A value of the other type reads as the default, as a typed store would.
  EXPECT_EQ(s.GetInt("a", 9), 9);
  EXPECT_EQ(s.GetString("n", "d"), "d");
  s.SetString("Player_MOXA_bak1", "1");
  EXPECT_EQ(s.Keys("Player_"), std::vector<std::string>{"Player_MOXA_bak1"});
  s.DeleteKey("a");
  EXPECT_FALSE(s.HasKey("a"));
}

TEST(SettingsStore, ValuesSurviveReopening) {
  testing_support::TempDir dir;
  const auto path = dir.File("settings.db");
  {
    SettingsStore s(path);
    s.SetString("k", std::string(7000, 'x'));
    s.SetInt("sound", 0);
  }
  SettingsStore s(path);
  EXPECT_EQ(s.GetString("k").size(), 7000u);
  EXPECT_EQ(s.GetInt("sound", 1), 0);
}

TEST(SettingsStore, CorruptFileFallsBackToMemoryAndKeepsTheFile) {
  testing_support::TempDir dir;
  const auto path = dir.File("settings.db");
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string(8192, '\x5a');
  }
  testing_support::LogCapture log;
  SettingsStore s(path);
  EXPECT_FALSE(s.ok());
  EXPECT_TRUE(log.ExpectErrorContaining(path));
  EXPECT_TRUE(s.SetString("k", "v"));  // the game keeps running on memory
  EXPECT_EQ(s.GetString("k"), "v");
  EXPECT_EQ(std::filesystem::file_size(path), 8192u);  // the damaged file is left for support
}

TEST(SettingsStore, CheckpointsRunOnTheWorkerAfterABatchOfWrites) {
  testing_support::TempDir dir;
  const auto path = dir.File("settings.db");
  SettingsStore s(path);
  eng::WalCheckpointer worker(path);
  for (int i = 0; i < 200; ++i) {
    s.SetString("k" + std::to_string(i % 7), std::string(7000, 'x'));
    worker.Wrote();
  }
  // The batch wakes the worker at once; the wait only bounds a starved machine.
  for (int i = 0; i < 500 && worker.checkpoints() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(worker.checkpoints(), 1u);
  EXPECT_EQ(s.GetString("k3").size(), 7000u);
}

// A game saving its record all session long: the checkpoints really move the log into the file, so
// the log is written over from its start again instead of growing with every save (ten batches of
// saves here would leave it near 50 MB).
TEST(SettingsStore, TheLogStaysTheSizeOfABatchOverASessionOfSaves) {
  testing_support::TempDir dir;
  const auto path = dir.File("settings.db");
  SettingsStore s(path);
  for (int batch = 1; batch <= 10; ++batch) {
    for (int i = 0; i < 200; ++i) s.SetString("player", std::string(6000 + i % 7, 'x'));
    // Until a checkpoint of the store's own worker that began after the batch's last write has ended
    // (on a busy machine the worker's one-second wake can also fall in the middle of a batch). A
    // second worker of the test's would race it for the checkpoint lock.
    for (int i = 0; i < 500 && !s.checkpointsCaughtUp(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_LT(std::filesystem::file_size(path + "-wal"), 12'000'000u);
}

// The worker's connection is opened before the constructor returns: a store whose folder goes away
// right after it opened (a test's temporary folder, a data folder removed under a running game)
// leaves the worker a working connection, and a file that is not there is reported at once.
TEST(SettingsStore, TheCheckpointWorkerOpensItsConnectionBeforeItIsNeeded) {
  testing_support::LogCapture log;
  {
    testing_support::TempDir dir;
    const auto path = dir.File("settings.db");
    SettingsStore s(path);
    eng::WalCheckpointer worker(path);
    std::filesystem::remove_all(dir.path());
    for (int i = 0; i < 200; ++i) worker.Wrote();
    for (int i = 0; i < 500 && worker.checkpoints() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(worker.checkpoints(), 1u);
  }
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  {
    eng::WalCheckpointer worker("/nonexistent-folder/settings.db");
    EXPECT_TRUE(log.ExpectErrorContaining("the checkpoint worker cannot open /nonexistent-folder/settings.db"));
    worker.Wrote();
  }
}

namespace {

namespace fs = std::filesystem;
using testing_support::AsOrdinaryUser;
using testing_support::GiveToOrdinaryUser;
using testing_support::LogCapture;
using testing_support::TempDir;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store as the game leaves it: a player record long enough to run over into overflow pages, a few
// dozen short settings and an int, closed (so all of it is in the main file). Returns the string
// entries; "sound" holds the int 1.
std::map<std::string, std::string> WriteTypicalStore(const std::string& path) {
  std::map<std::string, std::string> written;
  std::string record;
  for (int i = 0; record.size() < 6000; ++i) record += std::to_string(i * 7919 % 1000) + "+/";
  written["Player_MOXA"] = record;
  for (int i = 0; i < 30; ++i) written["key" + std::to_string(100 + i)] = "value of " + std::to_string(i);
  SettingsStore s(path);
  for (const auto& [key, value] : written) s.SetString(key, value);
  s.SetInt("sound", 1);
  return written;
}

// Writes `pointer` over the given cell pointers of a b-tree page; returns the page's type byte.
int SpoilCellPointers(const std::string& path, uint32_t page, std::initializer_list<int> cells, uint16_t pointer) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  unsigned char header[18];
  f.read(reinterpret_cast<char*>(header), sizeof header);
  const uint32_t pageSize = (header[16] << 8 | header[17]) == 1 ? 65536 : (header[16] << 8 | header[17]);
  const std::streamoff at = static_cast<std::streamoff>(page - 1) * pageSize;
  f.seekg(at);
  const int type = f.get();
  const std::streamoff pointers = at + (type == 0x02 || type == 0x05 ? 12 : 8);
  for (const int cell : cells) {
    f.seekp(pointers + 2 * cell);
    f.put(static_cast<char>(pointer >> 8));
    f.put(static_cast<char>(pointer & 0xff));
  }
  return type;
}

std::vector<std::string> DamagedCopies(const std::string& dir) {
  std::vector<std::string> copies;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0) copies.push_back(e.path().string());
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace

// Pages that SQLite opens but cannot walk: the file is kept as it was, and the store is rebuilt from
// every entry still readable, instead of the game reading "no player" and writing over it.
TEST(SettingsStoreRepair, DamagedPagesAreKeptAsACopyAndRebuiltFromWhatStillReads) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  const auto written = WriteTypicalStore(path);
  std::vector<std::string> order;  // the table's order, which is the order of its cells
  for (const auto& [key, value] : written) order.push_back(key);
  order.push_back("sound");
  std::sort(order.begin(), order.end());
  // One pointer past the end of the page, one into the pointer array itself.
  ASSERT_EQ(SpoilCellPointers(path, 2, {3}, 0xffff), 0x0a) << "the table is expected on one leaf page";
  SpoilCellPointers(path, 2, {17}, 0x0008);
  const std::string lost[] = {order[3], order[17]};
  const std::string damaged = Bytes(path);

  eng::Clock::SetNowLocal({2026, 3, 4, 5, 6, 7});
  {
    LogCapture log;
    SettingsStore s(path);
    EXPECT_TRUE(s.ok()) << s.error();
    EXPECT_TRUE(log.ExpectErrorContaining("stored settings: " + path + " is damaged"));
    EXPECT_TRUE(log.HasContaining(path + ".damaged-20260304050607")) << "the line names the copy";
    for (const auto& [key, value] : written) {
      if (key == lost[0] || key == lost[1]) continue;
      EXPECT_EQ(s.GetString(key), value) << key;
    }
    EXPECT_EQ(s.GetInt("sound"), 1);
    for (const std::string& key : lost) EXPECT_FALSE(s.HasKey(key)) << key;
    EXPECT_TRUE(s.SetString("after", "the repair"));
  }
  const auto copies = DamagedCopies(dir.path());
  ASSERT_EQ(copies, std::vector<std::string>{path + ".damaged-20260304050607"});
  EXPECT_EQ(Bytes(copies[0]), damaged) << "the copy is the file as it was found";

  LogCapture quiet;  // the rebuilt store is sound: no second repair
  SettingsStore again(path);
  EXPECT_TRUE(again.ok());
  EXPECT_EQ(again.GetString("after"), "the repair");
  EXPECT_EQ(again.GetString("Player_MOXA"), written.at("Player_MOXA"));
  EXPECT_EQ(DamagedCopies(dir.path()).size(), 1u);
}

// After a crash the latest commits are only in the write-ahead log; the repair reads them over the
// damaged file. A bad pointer on an inner page costs the entries below it, not the rest.
TEST(SettingsStoreRepair, CommitsStillInTheLogAreRecovered) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  const auto key = [](int i) { return "k" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i); };
  std::map<std::string, std::string> written;
  {
    SettingsStore s(path);
    for (int i = 0; i < 300; ++i)
      s.SetString(key(i), written[key(i)] = std::string(200, static_cast<char>('a' + i % 26)));
  }
  // A later save that only the log holds, copied away while its writer still runs (as a crash leaves it).
  TempDir crash;
  const std::string snapshot = crash.File("settings.db");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE kv SET value=printf('%.200c','z') WHERE key='k299'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    written["k299"] = std::string(200, 'z');
    fs::copy_file(path, snapshot);
    fs::copy_file(path + "-wal", snapshot + "-wal");
    sqlite3_close(db);
  }
  ASSERT_EQ(SpoilCellPointers(snapshot, 2, {0}, 0xfff0), 0x02) << "the table is expected to have an inner root";

  LogCapture log;
  SettingsStore s(snapshot);
  EXPECT_TRUE(s.ok()) << s.error();
  EXPECT_TRUE(log.ExpectErrorContaining(snapshot + " is damaged"));
  EXPECT_EQ(s.GetString("k299"), written["k299"]) << "the commit in the log is lost";
  size_t kept = 0;
  for (const std::string& k : s.Keys()) {
    EXPECT_EQ(s.GetString(k), written[k]) << k;
    ++kept;
  }
  EXPECT_GT(kept, 250u) << "one bad pointer cost more than its own subtree";
  EXPECT_LT(kept, 300u);
  const auto copies = DamagedCopies(crash.path());
  ASSERT_EQ(copies.size(), 2u) << "the copy and its log";
  EXPECT_EQ(copies[1], copies[0] + "-wal");
}

// A store that cannot keep what the game writes says so at open, in words naming the file, and the
// game runs on memory from what could still be read.
TEST(SettingsStore, AStoreThatCannotKeepDataSaysSoAtOpen) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string& dir)> setUp;  // returns the store's path
    std::string reason;                                        // in error(), after the path's folder
    bool keepsWhatWasStored;
  };
  const auto storeWithEntry = [](const std::string& path) {
    SettingsStore s(path);
    s.SetString("kept", "from before");
  };
  const Case cases[] = {
      {"folder is a file",
       [](const std::string& d) {
         std::ofstream(d + "/data") << "x";
         return d + "/data/settings.db";
       },
       "/data is a file, not a folder", false},
      {"folder missing", [](const std::string& d) { return d + "/gone/settings.db"; }, "/gone does not exist", false},
      {"store is a folder",
       [](const std::string& d) {
         fs::create_directory(d + "/settings.db");
         return d + "/settings.db";
       },
       "/settings.db is a folder, not a file", false},
      {"read-only store",
       [&](const std::string& d) {
         storeWithEntry(d + "/settings.db");
         fs::permissions(d + "/settings.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return d + "/settings.db";
       },
       "/settings.db is read-only", true},
      {"read-only folder",
       [](const std::string& d) {
         fs::create_directory(d + "/ro");
         fs::permissions(d + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
         return d + "/ro/settings.db";
       },
       "/ro is read-only", false},
      {"read-only folder holding a store",
       [&](const std::string& d) {
         fs::create_directory(d + "/ro");
         storeWithEntry(d + "/ro/settings.db");
         fs::permissions(d + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
         return d + "/ro/settings.db";
       },
       "/ro is read-only", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    GiveToOrdinaryUser(dir.path());
    EXPECT_EQ(AsOrdinaryUser([&]() -> std::string {
                const std::string path = c.setUp(dir.path());
                std::vector<std::string> errors;
                eng::Log::SetSink([&](eng::LogLevel level, const std::string& text) {
                  if (level == eng::LogLevel::Error) errors.push_back(text);
                });
                std::string problems;
                {
                  SettingsStore s(path);
                  if (s.ok()) problems += "it opened as if it could keep data; ";
                  if (s.error().find("cannot keep the settings in " + path + ": ") != 0 ||
                      s.error().find(c.reason) == std::string::npos)
                    problems += "error() is '" + s.error() + "'; ";
                  if (c.keepsWhatWasStored && s.GetString("kept") != "from before")
                    problems += "what was stored is not there; ";
                  if (!s.SetString("k", "v") || s.GetString("k") != "v") problems += "memory does not hold a write; ";
                }
                eng::Log::SetSink({});
                if (errors.size() != 1 || errors[0].find(path) == std::string::npos)
                  problems += "expected one error line naming the file, got " + std::to_string(errors.size());
                return problems;
              }),
              "");
  }
}

// Without room for a copy nothing is written: the damaged file stays as it is, and the game runs on
// memory from what could be read.
TEST(SettingsStoreRepair, NoRoomForTheCopyLeavesTheFileAsItIs) {
  TempDir dir;
  GiveToOrdinaryUser(dir.path());
  EXPECT_EQ(AsOrdinaryUser([&]() -> std::string {
              const std::string folder = dir.File("ro");
              fs::create_directory(folder);
              const std::string path = folder + "/settings.db";
              const auto written = WriteTypicalStore(path);
              SpoilCellPointers(path, 2, {3}, 0xffff);
              const std::string damaged = Bytes(path);
              fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
              eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
              std::string problems;
              {
                SettingsStore s(path);
                if (s.ok()) problems += "it opened as if it could keep data; ";
                if (s.GetString("Player_MOXA") != written.at("Player_MOXA")) problems += "the record was not read; ";
              }
              eng::Log::SetSink({});
              if (Bytes(path) != damaged) problems += "the damaged file was changed; ";
              if (!DamagedCopies(folder).empty()) problems += "a copy appeared in a read-only folder; ";
              return problems;
            }),
            "");
}

// A full disk fails every save: one line when it starts, then one a minute, and one when it ends.
TEST(SettingsStore, FailedWritesAreLoggedOnceThenOnceAMinute) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  SettingsStore s(path);
  ASSERT_TRUE(s.ok());
  const std::string big(200 * 1024, 'x');  // more than the log holds, so it must grow
  eng::Clock::SetNowLocal({2026, 5, 1, 12, 0, 0});
  LogCapture log;
  {
    testing_support::FileSizeLimit full(fs::file_size(path));
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(s.SetString("big", big));
    EXPECT_EQ(log.Errors().size(), 1u);
    eng::Clock::Advance(std::chrono::seconds(59));
    EXPECT_FALSE(s.SetString("big", big));
    EXPECT_EQ(log.Errors().size(), 1u);
    eng::Clock::Advance(std::chrono::seconds(1));
    EXPECT_FALSE(s.SetString("big", big));
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[1].find("(50 more like it since the last report)"), std::string::npos) << log.Errors()[1];
  }
  EXPECT_TRUE(s.SetString("big", big));
  EXPECT_TRUE(log.Has("stored settings: writes to " + path + " work again after 52 failed"));
  {
    testing_support::FileSizeLimit full(fs::file_size(path));
    EXPECT_FALSE(s.SetString("bigger", big + big));  // a new run is reported at once
  }
  EXPECT_EQ(log.Errors().size(), 3u);
  EXPECT_TRUE(log.ExpectErrorContaining("stored settings: write failed in " + path + ": "));
}
