// What the integrity check costs when the settings store opens: SQLite's quick check against its full
// integrity check, on the store a player has (a few KB of player record, a few dozen settings) and on
// bigger ones holding table overrides, and the whole open of the store around it. Each run opens a
// fresh connection on a warm file, as a start of the game does.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchTempDir.h"
#include "common/Log.h"
#include "engine/io/Random.h"
#include "engine/io/SettingsStore.h"

namespace {

// Base64-like text, as the encrypted records are stored.
std::string Text(size_t size) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s(size, 'A');
  for (char& c : s) c = kAlphabet[eng::Random::Range(0, 64)];
  return s;
}

// A store file with a 6 KB player record, 40 settings and `overrideKb` KB of table overrides in
// 20 KB entries. Kept for the process's benchmarks and removed at exit.
class BenchStore {
 public:
  explicit BenchStore(int overrideKb) : dir_(MakeBenchDir("farm-store-bench")), path_(dir_ + "/settings.db") {
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    eng::Random::Seed(7);
    eng::SettingsStore s(path_);
    s.SetString("Player_MOXA", Text(6 * 1024));
    s.SetString("Public_MOXA", Text(24));
    s.SetString("ID_MOXA", Text(300));
    s.SetInt("Version_MOXA", 3);
    s.SetInt("InAudit_MOXA", 0);
    for (int i = 0; i < 35; ++i) s.SetString("Setting" + std::to_string(i), Text(40));
    s.SetInt("sound", 1);
    s.SetInt("soundEffect", 1);
    for (int kb = 0, i = 0; kb < overrideKb; kb += 20, ++i) s.SetString("Table" + std::to_string(i), Text(20 * 1024));
  }
  ~BenchStore() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return path_; }
  double bytes() const { return static_cast<double>(std::filesystem::file_size(path_)); }

 private:
  std::string dir_, path_;
};

BenchStore& StoreOf(int overrideKb) {
  static std::unique_ptr<BenchStore> stores[3];
  const int slot = overrideKb == 0 ? 0 : overrideKb < 1024 ? 1 : 2;
  if (!stores[slot]) stores[slot] = std::make_unique<BenchStore>(overrideKb);
  return *stores[slot];
}

// Arguments: KB of table overrides; check 0 none, 1 quick_check, 2 integrity_check.
void BM_OpenAndCheck(benchmark::State& state) {
  const BenchStore& store = StoreOf(static_cast<int>(state.range(0)));
  const char* sql[] = {nullptr, "PRAGMA quick_check(1)", "PRAGMA integrity_check(1)"};
  const char* check = sql[state.range(1)];
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(store.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    // Without a check the open still reads the schema, as the store's first statement does.
    sqlite3_prepare_v2(db, check ? check : "SELECT count(*) FROM sqlite_schema", -1, &s, nullptr);
    if (sqlite3_step(s) != SQLITE_ROW ||
        (check && std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) != "ok"))
      state.SkipWithError("the check did not pass");
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
  state.counters["file_bytes"] = store.bytes();
}
BENCHMARK(BM_OpenAndCheck)
    ->ArgNames({"overrideKB", "check"})
    ->ArgsProduct({{0, 160, 8192}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// The store's whole open and close: quick check, modes, statements, the probe commit, the
// checkpoint worker started and stopped.
void BM_SettingsStoreOpen(benchmark::State& state) {
  const BenchStore& store = StoreOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    eng::SettingsStore s(store.path());
    if (!s.ok()) state.SkipWithError("the store did not open");
  }
  state.counters["file_bytes"] = store.bytes();
}
BENCHMARK(BM_SettingsStoreOpen)->ArgName("overrideKB")->Arg(0)->Arg(160)->Arg(8192)->Unit(benchmark::kMicrosecond);

}  // namespace
