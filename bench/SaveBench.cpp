// The save store's cost on a late-game record (20 farms, every task and goal, 10 withdraw-video
// records) against a real settings file: a full save (JSON, AES, Base64, SQLite commit) after every
// change, and a load at start. Each benchmark also reports the median and p99 of single runs. The
// floor a save is held to is a bare SQLite upsert of the same stored bytes into a file of its own in
// the store's modes (WAL, synchronous=NORMAL, SQLite's own checkpoints): measured alone, and
// interleaved with the game's save so that both see the same machine.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchTempDir.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/RecordWriter.h"
#include "data/SavedText.h"
#include "engine/core/Node.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "engine/io/SettingsStore.h"
#include "foundation/Cryption.h"
#include "foundation/TableManager.h"

namespace {

class SaveBenchWorld {
 public:
  SaveBenchWorld() {
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    eng::Deploy::Set("SaveKey", "90817263544536271809918273645500");
    dir_ = MakeBenchDir("farm-save-bench");
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(dir_ + "/settings.db"));
    TableManager::Clear();
    TableManager::GetDataFromJson({"Config", R"([{"key":"ExcitedSpeedMul","value":"1.5"},
        {"key":"ADViewType","value":"1"},{"key":"ADClickType","value":"3"}])"});
    TableManager::GetDataFromJson({"LevelUp", R"([{"Level":45,"LevelUpExp":9000000}])"});
    TableManager::GetDataFromJson({"Store", R"([{"ID":18,"storageLimit":5e8,"perIncome":4e7}])"});
    dm_ = root_.CreateChild("dm")->AddComponent<DataManager>();
    dm_->Init();
    LateGame(*dm_->PlayerData());
    dm_->SavePlayerData();
  }
  ~SaveBenchWorld() {
    root_.DetachChild(root_.children().back().get()).reset();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    std::filesystem::remove_all(dir_);
    TableManager::Clear();
  }
  DataManager& dm() { return *dm_; }

 private:
  static void LateGame(PlayerData& p) {
    p.IsNewPlayer = false;
    p.PlayerLevel = 45;
    p.Exp = 1234567.875f;
    p.Money = 28765.5f;
    p.Gold = 9.87654e11f;
    p.storeData = {18, 3.14159e7f};
    p.farms.clear();
    for (int t = 1; t <= 20; ++t)
      p.farms.push_back({t, true, 1 + t % 9, t % 4, 10 + t % 5, t % 3, 638712345678901234LL + t});
    p.TaskData.Tasks.clear();
    for (int i = 0; i < 60; ++i) {
      TaskItemData t;
      t.TaskId = "task_" + std::to_string(1000 + i);
      t.Count = i * 7 % 50;
      t.Rewarded = i % 3 == 0;
      p.TaskData.Tasks.push_back(t);
    }
    p.SevenGoalDatas.Goals.clear();
    for (int day = 1; day <= 7; ++day)
      for (int type = 1; type <= 5; ++type)
        p.SevenGoalDatas.Goals.push_back({day, type, day * type, 10 * type, (day + type) % 3, type == 3 ? day : 0});
    p.SevenGoalDatas.WithDraws.clear();
    for (int i = 0; i < 7; ++i) p.SevenGoalDatas.WithDraws.push_back({});
    p.WithDrawVideoDataList.clear();
    for (int i = 1; i <= 10; ++i)
      p.WithDrawVideoDataList.push_back({i, 0.1f * static_cast<float>(i) - 0.03f, i % 4 == 0, 3});
    p.TodayOnlineTime = 5423.25f;
    p.TotalOnlineTime = 987654.5f;
    p.loginNum = 40;
    p.videoNum = 1300;
    p.AdConut = 1290;
    p.TotalADCount = 1400;
  }

  std::string dir_;
  eng::Node root_{"bench"};
  DataManager* dm_ = nullptr;
};

// Single-run times in microseconds, and their median and p99.
class Timings {
 public:
  Timings() { us_.reserve(1 << 16); }
  template <typename F>
  void Time(F&& run) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    us_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  double Median() { return At(50); }
  double P99() { return At(99); }

 private:
  double At(size_t percent) {
    if (us_.empty()) return 0;
    std::sort(us_.begin(), us_.end());
    return us_[std::min(us_.size() - 1, us_.size() * percent / 100)];
  }
  std::vector<double> us_;
};

// Times each run and reports the median and p99 in microseconds beside the mean.
template <typename F>
void TimedRuns(benchmark::State& state, F&& run) {
  Timings t;
  for (auto _ : state) t.Time(run);
  state.counters["median_us"] = t.Median();
  state.counters["p99_us"] = t.P99();
}

// The bare upsert: one row of the store's table in a file of its own, the statement prepared once,
// the value bound without a copy, nothing else on its connection. It writes the very texts the
// game's saves stored, in turn: SQLite only writes the pages whose bytes changed, so the same bytes
// cost the same pages.
class BareUpsert {
 public:
  explicit BareUpsert(std::vector<std::string> values)
      : dir_(MakeBenchDir("farm-upsert-bench")), values_(std::move(values)) {
    sqlite3_open_v2((dir_ + "/bare.db").c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db_,
                       "INSERT INTO kv(key,value) VALUES(?1,?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr);
  }
  ~BareUpsert() {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
    std::filesystem::remove_all(dir_);
  }
  bool Put() {
    const std::string& value = values_[next_++ % values_.size()];
    sqlite3_bind_text(put_, 1, DataManager::PlayerKey, -1, SQLITE_STATIC);
    sqlite3_bind_text(put_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    const bool done = sqlite3_step(put_) == SQLITE_DONE;
    sqlite3_reset(put_);
    return done;
  }

 private:
  std::string dir_;
  std::vector<std::string> values_;
  size_t next_ = 0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
};

// The texts of a run of the game's saves, as the benchmarks' saves change the record.
std::vector<std::string> StoredSaves(DataManager& dm, int count) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    dm.PlayerData()->Gold += 1.0f;
    dm.SavePlayerData();
    texts.push_back(eng::Settings().GetString(DataManager::PlayerKey));
  }
  return texts;
}

void BM_SavePlayerData(benchmark::State& state) {
  SaveBenchWorld world;
  DataManager& dm = world.dm();
  state.counters["record_chars"] = static_cast<double>(eng::Settings().GetString(DataManager::PlayerKey).size());
  TimedRuns(state, [&] {
    dm.PlayerData()->Gold += 1.0f;
    dm.SavePlayerData();
  });
}
BENCHMARK(BM_SavePlayerData)->Unit(benchmark::kMicrosecond);

// The save's three steps timed apart, medians and p99s: the record's JSON text, the cipher (AES and
// Base64 of the blocks that changed) and the store's commit.
void BM_SaveSteps(benchmark::State& state) {
  SaveBenchWorld world;
  DataManager& dm = world.dm();
  const Cryption cipher(eng::Deploy::SaveKey());
  SavedText saved(cipher);
  Timings json, encrypt, store;
  std::string text;
  const std::string* stored = nullptr;
  for (auto _ : state) {
    dm.PlayerData()->Gold += 1.0f;
    dm.PlayerData()->EndTime = eng::Clock::NowLocalTicks();
    json.Time([&] {
      text.clear();
      RecordWriter(text).Record(*dm.PlayerData());
    });
    encrypt.Time([&] { stored = &saved.Of(text); });
    store.Time([&] { eng::Settings().SetString(DataManager::PlayerKey, *stored); });
  }
  state.counters["json_median_us"] = json.Median();
  state.counters["cipher_median_us"] = encrypt.Median();
  state.counters["store_median_us"] = store.Median();
  state.counters["json_p99_us"] = json.P99();
  state.counters["cipher_p99_us"] = encrypt.P99();
  state.counters["store_p99_us"] = store.P99();
}
BENCHMARK(BM_SaveSteps)->Unit(benchmark::kMicrosecond);

void BM_BareUpsert(benchmark::State& state) {
  SaveBenchWorld world;
  BareUpsert bare(StoredSaves(world.dm(), 4096));
  TimedRuns(state, [&] {
    if (!bare.Put()) state.SkipWithError("the upsert failed");
  });
}
BENCHMARK(BM_BareUpsert)->Unit(benchmark::kMicrosecond);

// The game's save and the bare upsert taking turns, each timed on its own: the ratios of their
// medians and p99s come from one stretch of the same machine.
void BM_SaveAgainstBareUpsert(benchmark::State& state) {
  SaveBenchWorld world;
  DataManager& dm = world.dm();
  BareUpsert bare(StoredSaves(dm, 4096));
  Timings save, upsert;
  for (auto _ : state) {
    save.Time([&] {
      dm.PlayerData()->Gold += 1.0f;
      dm.SavePlayerData();
    });
    upsert.Time([&] { bare.Put(); });
  }
  state.counters["save_median_us"] = save.Median();
  state.counters["bare_median_us"] = upsert.Median();
  state.counters["save_p99_us"] = save.P99();
  state.counters["bare_p99_us"] = upsert.P99();
  state.counters["median_x"] = save.Median() / upsert.Median();
  state.counters["p99_x"] = save.P99() / upsert.P99();
}
BENCHMARK(BM_SaveAgainstBareUpsert)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// Read, decrypt and parse the stored record: what a load costs before the daily refresh.
void BM_ReadStoredPlayer(benchmark::State& state) {
  SaveBenchWorld world;
  DataManager& dm = world.dm();
  TimedRuns(state, [&] {
    PlayerData p = DataManager::ReadPlayerData(dm.decrypt(eng::Settings().GetString(DataManager::PlayerKey)));
    benchmark::DoNotOptimize(p.Gold);
  });
}
BENCHMARK(BM_ReadStoredPlayer)->Unit(benchmark::kMicrosecond);

// The whole load of a start: read, decrypt, parse, offline time, daily refresh, and its save.
void BM_LoadPlayerData(benchmark::State& state) {
  SaveBenchWorld world;
  DataManager& dm = world.dm();
  TimedRuns(state, [&] { dm.LoadPlayerData(); });
}
BENCHMARK(BM_LoadPlayerData)->Unit(benchmark::kMicrosecond);

}  // namespace
