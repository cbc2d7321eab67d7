// Loading every table of one folder from disk (TableManager::Init: list the folder, read each file,
// check the stored override, parse, register). Budget: 5 ms per folder.
//   BM_TablesInitGenerated: a generated folder shaped like the shipped one (20 farm kinds x 50 levels
//                           of FarmConfig rows, 60 player levels, 20 store levels, ...).
//   BM_TablesInitShipped/<folder>: the real assets (normal and audit mode), when the tree has them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "common/Log.h"
#include "common/Resources.h"
#include "foundation/TableManager.h"
#include "foundation/tables/ConfigTbl.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/LevelUpTbl.h"
#include "foundation/tables/RouletteAdCoinsTbl.h"
#include "foundation/tables/RouletteTbl.h"
#include "foundation/tables/SevenGoalTbl.h"
#include "foundation/tables/SevenGoalWithDrawItemTbl.h"
#include "foundation/tables/SignOnlineRewardTbl.h"
#include "foundation/tables/SignTbl.h"
#include "foundation/tables/StoreTbl.h"
#include "foundation/tables/TaskTbl.h"
#include "foundation/tables/WithDrawNewPlayerTbl.h"
#include "foundation/tables/WithDrawTbl.h"
#include "foundation/tables/WithDrawVideoTbl.h"
#include "services/SDKManager.h"

namespace {
namespace fs = std::filesystem;

// Writes a synthetic set of table files into a temporary folder, then times how long TableManager
// takes to load them; real asset folders go through the same timing when present. WriteTable turns
// row structs into one JSON file per table, and Generate calls it for each table with formulas
// that keep the rows distinct and linked. InitFrom points the global resource root at a folder,
// loops over Init and Clear, and puts the root back. Root, log sink and tables are process-wide
// state, so these benchmarks must run one after another.
template <typename R, typename Fill>
void WriteTable(const fs::path& dir, const std::string& asset, int rows, Fill fill) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < rows; ++i) {
    // A fresh row each time: a field the callback leaves alone keeps the struct's default rather
    // than the previous row's value.
    R r;
    fill(r, i);
    list.push_back(r);
  }
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // anything reads it.
  std::ofstream(dir / (asset + ".json")) << list.dump(1);
}

// A folder with the fifteen tables at the shipped sizes; returns the asset root.
fs::path Generate() {
  // The process id keeps two benchmark processes running at once from writing to, or deleting,
  // each other's folder.
  const fs::path root = fs::temp_directory_path() / ("farm_tables_bench_" + std::to_string(::getpid()));
  // Must match the folder name that goes with audit off, since the generated tables are loaded in
  // normal mode.
  const fs::path dir = root / "Config";
  fs::create_directories(dir);
  WriteTable<ConfigConfig>(dir, "Config", 40, [](ConfigConfig& c, int i) {
    c.key = "SettingKey" + std::to_string(i);
    c.value = std::to_string(i * 3 + 1);
    c.desc = "说明文字" + std::to_string(i);
  });
  WriteTable<FarmActiveConfig>(dir, "FarmActive", 20, [](FarmActiveConfig& c, int i) {
    c.farmType = i + 1;
    c.farmCost = 1000.0f * static_cast<float>(i * i + 1);
    c.ActiveTime = 30 + 10 * i;
    c.farmName = "农场" + std::to_string(i + 1);
    c.aniRes = "animal" + std::to_string(i + 1);
  });
  // Row i splits into kind and level: i = 123 gives farmType 123 / 50 + 1 = 3 and farmLevel 123 %
  // 50 + 1 = 24, hence 5 animals, 2 stars and an income of 3 * 12 + 24 * 3 = 108. These 1000 rows
  // are most of the 1306 in the folder, so this file dominates the parsing.
  WriteTable<FarmConfig>(dir, "Farm", 20 * 50, [](FarmConfig& c, int i) {
    c.farmType = i / 50 + 1;
    c.farmLevel = i % 50 + 1;
    c.animalNum = 1 + c.farmLevel / 5;
    c.animalStarNum = c.farmLevel / 10;
    c.inCome = static_cast<float>(c.farmType * 12 + c.farmLevel * 3);
    c.aniSpeedUp = 1.0f + 0.25f * static_cast<float>(c.farmLevel % 4);
    c.farmCost = 150.0f * static_cast<float>(c.farmLevel * c.farmType);
    c.EggTime = 60;
  });
  WriteTable<LevelUpConfig>(dir, "LevelUp", 60, [](LevelUpConfig& c, int i) {
    c.Level = i + 1;
    c.LevelUpExp = 500.0f * static_cast<float>(i + 1);
    // Every third level names a farm kind, the others 0: level 1 gives 1, level 4 gives 2 and
    // level 58 gives 20, so the 60 levels cover exactly the 20 kinds of the Farm table.
    c.FarmType = i % 3 == 0 ? i / 3 + 1 : 0;
    c.RewardNum = 200.0f * static_cast<float>(i + 1);
    c.EggReward = 50.0f;
    c.AdProp1 = 30;
    c.AdProp2 = 20;
  });
  WriteTable<StoreConfig>(dir, "Store", 20, [](StoreConfig& c, int i) {
    c.ID = i + 1;
    c.storageLimit = 1000.0f * static_cast<float>(i + 1);
    c.speed = 1.0f + 0.5f * static_cast<float>(i);
    c.perIncome = 100.0f * static_cast<float>(i + 1);
    c.cost = 2000.0f * static_cast<float>(i + 1);
    c.planeRes = "plane" + std::to_string(i / 5 + 1);
  });
  WriteTable<RouletteConfig>(dir, "Roulette", 8, [](RouletteConfig& c, int i) {
    c.index = i;
    c.rewardType = i % 3 + 1;
    c.count = 100 * (i + 1);
    c.rewardName = "金币";
    c.icon = "ui_icon_jb";
    c.weight = 10 + i;
    c.ad = i % 2;
  });
  WriteTable<RouletteAdCoinsConfig>(dir, "RouletteAdCoins", 8, [](RouletteAdCoinsConfig& c, int i) {
    c.index = i;
    c.rewardType = 3;
    c.count = i + 1;
    c.rewardName = "广告币";
    c.icon = "ui_icon_gg";
    c.weight = 10;
  });
  // Seven days of six goals: i = 13 gives day 3, type 2. The index repeats the type, so it is
  // unique only within a day.
  WriteTable<SevenGoalConfig>(dir, "SevenGoal", 42, [](SevenGoalConfig& c, int i) {
    c.day = i / 6 + 1;
    c.type = i % 6 + 1;
    c.desc = "完成目标" + std::to_string(i);
    c.icon = "ui_goal";
    c.maxProgress = 5 * (i + 1);
    c.score = 10;
    c.rewardType = 1;
    c.count = 100;
    c.index = i % 6 + 1;
  });
  WriteTable<SevenGoalWithDrawItemConfig>(dir, "SevenGoalWithDrawItem", 7, [](SevenGoalWithDrawItemConfig& c, int i) {
    c.id = i + 1;
    c.maxProgress = 100 * (i + 1);
    c.amount = 0.5f * static_cast<float>(i + 1);
    c.actualAmount = c.amount;
  });
  WriteTable<SignConfig>(dir, "Sign", 30, [](SignConfig& c, int i) {
    c.day = i + 1;
    c.rewardType = i % 4 + 1;
    c.rewardCount = 100 * (i + 1);
    c.rewardIcon = "ui_sign";
    c.ad = i % 2;
  });
  WriteTable<SignOnlineRewardConfig>(dir, "SignOnlineReward", 6, [](SignOnlineRewardConfig& c, int i) {
    c.min = 5 * (i + 1);
    c.rewardType = 1;
    c.rewardCount = 50;
    c.rewardIcon = "ui_online";
  });
  WriteTable<TaskConfig>(dir, "Task", 40, [](TaskConfig& c, int i) {
    c.taskId = "task" + std::to_string(i + 1);
    // Tasks form chains of four. Row i = 5 is task6 and names task5, the row before it, while rows
    // 0, 4, 8 and so on start a new chain with an empty predecessor.
    c.preTaskId = i % 4 ? "task" + std::to_string(i) : "";
    c.taskType = i % 8 + 1;
    c.tabType = i % 2 + 1;
    c.needCount = 5 * (i + 1);
    c.desc = "观看视频" + std::to_string(i + 1) + "次";
    c.rewardType = 1;
    c.rewardCount = 100;
    c.rewardIcon = "ui_task";
    c.rewardName = "金币";
    c.window = "ui_withdraw";
    c.sort = i;
  });
  WriteTable<WithDrawConfig>(dir, "WithDraw", 10, [](WithDrawConfig& c, int i) {
    c.id = i + 1;
    c.amount = 0.3f * static_cast<float>(i + 1);
    // The first row differs on purpose from the rest: -1 with single values, against 3 with
    // comma-separated lists of three, so both shapes of the string fields get loaded.
    c.maxCount = i == 0 ? -1 : 3;
    c.costAdCoin = i == 0 ? "0" : "10,20,30";
    c.songCount = i == 0 ? "1" : "5,10,15";
  });
  WriteTable<WithDrawNewPlayerConfig>(dir, "WithDrawNewPlayer", 5, [](WithDrawNewPlayerConfig& c, int i) {
    c.id = i + 1;
    c.unlockLevel = 2 * i + 1;
    c.amount = 0.3f;
    c.randomRatioMin = 0.1f;
    c.randomRatioMax = 0.3f;
    c.withDrawCoin = 10;
  });
  WriteTable<WithDrawVideoConfig>(dir, "WithDrawVideo", 10, [](WithDrawVideoConfig& c, int i) {
    c.id = i + 1;
    c.amount = 1.0f;
    c.randomRatioMin = 0.05f;
    c.randomRatioMax = 0.15f;
    c.number = 1;
  });
  // A plain key=value file beside the JSON ones; it is not among the 15 tables InitFrom expects.
  std::ofstream(dir / "zhhans.txt") << "gold_notEnough=金币不足\n";
  return root;
}

// Times TableManager::Init over the folders under root, in normal or audit mode.
void InitFrom(benchmark::State& state, const std::string& root, bool audit) {
  // An empty sink keeps log output out of the measured time.
  eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
  const std::string saved = eng::Resources::Root();
  eng::Resources::SetRoot(root);
  eng::Node services("services");
  // Init takes no argument, so the mode reaches it only through this component. It has to be set
  // before the first Init, and the node must live until the last one.
  services.AddComponent<SDKManager>()->SetInAudit(audit);
  for (auto _ : state) {
    TableManager::Init();
    benchmark::DoNotOptimize(TableManager::allDics().size());
    // Clear runs inside the timed loop, so the reported time is one load plus one teardown.
    TableManager::Clear();  // drop the retired tables too, so memory does not grow per iteration
  }
  // The loop leaves the tables cleared, so one more untimed load is needed to count them.
  TableManager::Init();
  size_t records = 0;
  for (const auto& [name, t] : TableManager::allDics()) records += t->Count();
  // The number is fixed: a table added to or dropped from the loaded set makes the run report an
  // error until this is changed along with Generate.
  if (TableManager::allDics().size() != 15) state.SkipWithError("not every table loaded");
  state.counters["tables"] = static_cast<double>(TableManager::allDics().size());
  state.counters["records"] = static_cast<double>(records);
  TableManager::Clear();
  eng::Resources::SetRoot(saved);
  eng::Log::SetSink({});
}

void BM_TablesInitGenerated(benchmark::State& state) {
  // Outside the timed loop, but the library may call this function several times while it settles
  // on an iteration count, and each call writes and removes the folder again.
  const fs::path root = Generate();
  InitFrom(state, root.string(), false);
  fs::remove_all(root);
}
BENCHMARK(BM_TablesInitGenerated)->Unit(benchmark::kMillisecond);

// The shipped folders, measured when the source tree has them.
const bool kShippedRegistered = [] {
  // Runs during static initialization, so the benchmarks are registered before main looks for
  // them; the bool exists only to trigger it.
  const std::string root = eng::Resources::Root();
  for (const bool audit : {false, true}) {
    const char* folder = audit ? "Config_Audit" : "Config";
    // Farm.json stands for the whole folder. A folder without it registers nothing, so its
    // benchmark is absent from the list rather than failing.
    if (!fs::exists(fs::path(root) / folder / "Farm.json")) continue;
    // The root and mode are captured by value because the callback runs long after this
    // initializer has returned.
    benchmark::RegisterBenchmark((std::string("BM_TablesInitShipped/") + folder).c_str(), [root, audit](
                                                                                              benchmark::State& state) {
      InitFrom(state, root, audit);
    })->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
