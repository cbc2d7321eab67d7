// The late-game main scene: every farm open and full of animals, a busy belt and several vehicles.
// The farm tables are generated for 1, 20 or 80 kinds of farm (kinds past the shipped twenty copy
// the rows of an earlier kind), so the cost can be read per open farm.
//   BM_FarmLateGameLogic/farms/pose_all   game logic of one frame, no renderer (budgets: 50 us at
//                                         20 farms, 150 us at 80); pose_all:1 poses skeletons out
//                                         of sight as well (the way before sight was checked)
//   BM_FarmLateGameRender/culling/moving  drawing one frame at 450 x 800 (under Xvfb, the window's
//                                         renderer); culling:0 draws everything inside the clips, as
//                                         before; moving:0 draws the same frame again (nothing
//                                         changed), moving:1 steps the game between frames (not timed)
//                                         and draws what changed; whole:1 draws every frame whole
//   BM_FarmMovingFrame/farms/tiles        a moving frame at 450 x 800 with 1, 20 or 80 farms open, and
//                                         the share of the output drawn again; tiles:0 draws copies too
//                                         large to prepare as one texture the way before tiling (at 80
//                                         farms: the belt, stretched along the row)
//   BM_FarmLateGameMinute                 a minute of play frame by frame with every save; reports
//                                         the worst frame
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "common/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Window.h"
#include "engine/widgets/SceneInput.h"
#include "farm/FarmScene.h"
#include "farm/FarmUtil.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "main/MainPage.h"
#include "scenes/GameRoot.h"
#include "scenes/MainScene.h"
#include "services/SDKManager.h"
#include "tests/support/FarmKindsAssets.h"
#include "ui/AtlasManager.h"

namespace {

// Fastest and slowest repetition, reported beside the median (run with --benchmark_repetitions).
double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

struct LateGame {
  std::string dir;
  std::string oldRoot = eng::Resources::Root();
  std::unique_ptr<eng::Scene> scene;
  std::unique_ptr<GameRoot> root;  // after the scene: it ends the scene's screens, then its managers
  MainSceneObjects objs;

  explicit LateGame(int kinds = 20) {
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    dir = (std::filesystem::temp_directory_path() / ("farm_bench_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Resources::SetRoot(testing_support::FarmKindsAssets(dir, kinds));
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(dir + "/settings.db"));
    eng::Deploy::Load();
    eng::Time::Reset();
    scene = std::make_unique<eng::Scene>("bench");
    scene->MakeCurrent();
    root = std::make_unique<GameRoot>(scene.get(), GameRoot::Parts{.loader = false, .server = false});
    TableManager::Init();
    DataManager* dm = &root->data();
    dm->Init();
    PlayerData& p = *dm->PlayerData();
    for (FarmData& f : p.farms) FarmUtil::FillFirstTier(f);
    p.Gold = 1e9f;
    p.storeData.lv = 10;
    dm->SavePlayerData();
    objs = MainScene::Build(*scene);
    // A busier road than the shipped five seconds between departures: four vehicles travel at once.
    objs.farmScene->carDelay = 1.0f;
    // Let the row build, the collectors appear, the belt fill and vehicles take the road.
    for (int i = 0; i < 60 * 20; ++i) Step();
    objs.farmScene->carDelay = 1.0f;
  }
  ~LateGame() {
    root.reset();
    scene.reset();
    eng::Scene::SetCurrent(nullptr);
    TableManager::Clear();
    // The benchmarks after these (the services') read the deployment settings from the asset root:
    // the process is left as it was found, not pointing into a removed folder.
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    eng::Resources::SetRoot(oldRoot);
    eng::Deploy::Load();
    eng::Clock::UseRealTime();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::Log::SetSink({});
  }
  void Step() {
    eng::Clock::Advance(std::chrono::duration<double>(1.0 / 60));
    scene->Step(1.f / 60);
  }
  size_t animals() const {
    size_t n = 0;
    for (Farm* f : objs.farmScene->farms) n += f->anis.size();
    return n;
  }
  size_t goodsMoving() const {
    size_t n = 0;
    for (GoodsObj* g : objs.farmScene->sortGoods) n += g->node().activeSelf();
    return n;
  }
  size_t carsOnRoad() const {
    size_t n = 0;
    for (CarObj* c : objs.farmScene->cars.Made()) n += c->node().activeSelf();
    return n;
  }
};

void CountActive(const eng::Node& n, int depth, double& comps, double& depthSum) {
  if (!n.activeSelf()) return;
  comps += static_cast<double>(n.components().size());
  depthSum += static_cast<double>(n.components().size()) * depth;
  for (const auto& c : n.children()) CountActive(*c, depth + 1, comps, depthSum);
}

void Counters(benchmark::State& state, const LateGame& g) {
  double comps = 0, depthSum = 0;
  for (eng::Node* r : eng::SceneInput::RootsOf(*g.scene)) CountActive(*r, 1, comps, depthSum);
  state.counters["active_components"] = comps;
  state.counters["mean_depth"] = comps > 0 ? depthSum / comps : 0;
  state.counters["farms"] = static_cast<double>(g.objs.farmScene->farms.size());
  state.counters["animals"] = static_cast<double>(g.animals());
  state.counters["goods_on_belt"] = static_cast<double>(g.goodsMoving());
  state.counters["cars_on_road"] = static_cast<double>(g.carsOnRoad());
}

void BM_FarmLateGameLogic(benchmark::State& state) {
  eng::Clock::SetNowLocal({2026, 12, 22, 10, 0, 0});
  LateGame g(static_cast<int>(state.range(0)));
  eng::SkeletonAnimator::poseOutOfSight = state.range(1) != 0;
  for (auto _ : state) g.Step();
  eng::SkeletonAnimator::poseOutOfSight = false;
  Counters(state, g);
}
BENCHMARK(BM_FarmLateGameLogic)
    ->ArgNames({"farms", "pose_all"})
    ->Args({1, 0})
    ->Args({20, 0})
    ->Args({80, 0})
    ->Args({20, 1})
    ->Args({80, 1})
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMicrosecond);

// Draws frames of the late game in the window, stepping the game between them (not timed) when moving.
void DrawFrames(benchmark::State& state, LateGame& g, eng::Window& window, bool moving) {
  state.SetLabel(window.driverName());
  const auto roots = eng::SceneInput::RootsOf(*g.scene);
  for (int i = 0; i < 3; ++i) {
    window.Draw(roots);
    window.Present();
  }
  double redrawn = 0, prepared = 0;
  for (auto _ : state) {
    if (moving) {
      state.PauseTiming();
      g.Step();
      state.ResumeTiming();
    }
    window.Draw(roots);
    uint32_t px;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(window.sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
    window.Present();
    redrawn += static_cast<double>(window.renderer().stats().redrawnPixels);
    prepared += static_cast<double>(window.renderer().stats().prepared);
  }
  state.counters["redrawn_share"] = redrawn / (static_cast<double>(state.iterations()) * 450 * 800);
  state.counters["prepared_per_frame"] = prepared / static_cast<double>(state.iterations());
  state.counters["draw_calls"] = static_cast<double>(window.renderer().stats().drawCalls);
  state.counters["texture_MiB"] = static_cast<double>(window.renderer().stats().textureBytes) / (1 << 20);
  state.counters["sprite_textures"] = static_cast<double>(window.renderer().stats().spritesCached);
  Counters(state, g);
}

void BM_FarmLateGameRender(benchmark::State& state) {
  eng::Clock::SetNowLocal({2026, 12, 22, 10, 0, 0});
  LateGame g;
  eng::Window window({eng::RenderMode::Window, 450, 800, "bench"});
  window.renderer().culling = state.range(0) != 0;
  window.renderer().incremental = state.range(2) == 0;
  DrawFrames(state, g, window, state.range(1) != 0);
}
BENCHMARK(BM_FarmLateGameRender)
    ->ArgNames({"culling", "moving", "whole"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);

void BM_FarmMovingFrame(benchmark::State& state) {
  eng::Clock::SetNowLocal({2026, 12, 22, 10, 0, 0});
  LateGame g(static_cast<int>(state.range(0)));
  eng::Window window({eng::RenderMode::Window, 450, 800, "bench"});
  window.renderer().tiling = state.range(1) != 0;
  DrawFrames(state, g, window, true);
}
BENCHMARK(BM_FarmMovingFrame)
    ->ArgNames({"farms", "tiles"})
    ->ArgsProduct({{1, 20, 80}, {0, 1}})
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);

// One simulated minute (3600 frames) of logic with every save to the settings file; the worst frame
// and the mean frame are reported.
void BM_FarmLateGameMinute(benchmark::State& state) {
  eng::Clock::SetNowLocal({2026, 12, 22, 10, 0, 0});
  LateGame g;
  double worst = 0, total = 0;
  int64_t frames = 0, worstAt = 0, over4 = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3600; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      g.Step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (ms > worst) {
        worst = ms;
        worstAt = frames;
      }
      over4 += ms > 4.0;
      total += ms;
      ++frames;
    }
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame_index"] = static_cast<double>(worstAt);
  state.counters["frames_over_4ms"] = static_cast<double>(over4);
  state.counters["mean_frame_ms"] = frames ? total / static_cast<double>(frames) : 0;
  Counters(state, g);
}
BENCHMARK(BM_FarmLateGameMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
