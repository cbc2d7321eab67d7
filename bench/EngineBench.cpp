// One frame of the engine loop on a scene the size of a busy farm screen: 2,000 nodes, 500 components
// with an Update, 100 running routines and 50 running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace {

struct Ticker : eng::Component {
  float total = 0;
  void Update(float dt) override {
    total += dt;
    node().localRotation = total;
  }
};

// The loop has no exit; each pass suspends at a co_await, which hands control back so the frame
// can finish. Odd seeds resume every frame, even ones after about three steps of 1/60 s.
eng::Routine Walk(eng::Node* n, int seed) {
  for (;;) {
    if (seed % 2) {
      co_await eng::NextFrame();
    } else {
      co_await eng::Seconds(0.05f);
    }
    n->localPosition.x += 1;
  }
}

void BM_SceneStep(benchmark::State& state) {
  eng::Time::Reset();
  eng::Scene scene("bench");
  scene.MakeCurrent();
  std::vector<eng::Node*> all;
  // Each root adds 1 + 9 + 90 = 100 nodes, parents before children, so root r is all[100 * r].
  for (int r = 0; r < 20; ++r) {
    eng::Node* root = scene.CreateRoot("farm" + std::to_string(r));
    all.push_back(root);
    for (int c = 0; c < 9; ++c) {
      eng::Node* child = root->CreateChild("animal" + std::to_string(c));
      all.push_back(child);
      for (int g = 0; g < 10; ++g) all.push_back(child->CreateChild("part" + std::to_string(g)));
    }
  }
  std::vector<Ticker*> tickers;
  // Every fourth of 2,000 nodes gives exactly 500, so tickers[k] sits on all[4 * k]. The next line
  // indexes up to tickers[495], so a smaller scene would overrun.
  for (size_t i = 0; i < all.size() && tickers.size() < 500; i += 4) tickers.push_back(all[i]->AddComponent<Ticker>());
  for (int i = 0; i < 100; ++i) tickers[i * 5]->StartRoutine(Walk(&tickers[i * 5]->node(), i));
  float sink = 0;
  // The huge duration keeps tweens running throughout the measurement. Index 40 * i + 1 is never a
  // multiple of 4, so no Walk moves these nodes too.
  for (int i = 0; i < 25; ++i) eng::Tween::LocalMove(*all[i * 40 + 1], {1000, 1000, 0}, 1e6f);
  for (int i = 0; i < 25; ++i)
    eng::Tween::Value(
        1e6f, [&sink](float v) { sink += v; }, all[i * 40 + 3]);
  scene.Step(1.f / 60);  // everything started

  for (auto _ : state) {
    scene.Step(1.f / 60);
    benchmark::DoNotOptimize(sink);
  }
  // Read after the loop, so the counts show the load still running at the end.
  state.counters["nodes"] = static_cast<double>(all.size());
  state.counters["routines"] = static_cast<double>(scene.RunningRoutineCount());
  state.counters["tweens"] = static_cast<double>(scene.ActiveTweenCount());
}
BENCHMARK(BM_SceneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
