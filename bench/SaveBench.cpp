// The save store's cost on a late-game record (20 farms, every task and goal, 10 withdraw-video
// records) against a real settings file: a full save (JSON, AES, Base64, SQLite commit) after every
// change, and a load at start. Each benchmark also reports the median and p99 of single runs.
#include <benchmark/benchmark.h>

#include "bench/BenchTempDir.h"
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/io/Clock.h"
#include "engine/io/Deploy.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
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

// Times each run and reports the median and p99 in microseconds beside the mean.
template <typename F>
void TimedRuns(benchmark::State& state, F&& run) {
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  if (us.empty()) return;
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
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
