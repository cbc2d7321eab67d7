// Skeleton animation cost per frame (no drawing): a late-game farm screen has 20 farms of about ten
// animals, each with two looks and two walking-back effects, of which about half are shown.
//   BM_SkeletonFrame/<n>: one scene step with n animal skeletons playing (walk or heshui).
//   BM_SkeletonLoadCached: looking up an already-loaded skeleton by path.
//   BM_SkeletonBuild: giving an animal skeleton to a new graphic (node building, setup pose).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

const char* kKinds[] = {"chicken", "duck",  "rabbit", "sheep",  "pig",     "goat",    "cow",
                        "horse",   "goose", "turkey", "alpaca", "deer",    "donkey",  "ostrich",
                        "yak",     "camel", "zebra",  "panda",  "giraffe", "elephant"};

std::string AnimalPath(int i) { return std::string("Bonekit/animal/") + kKinds[i % 20] + "/bonekit_SkeletonData"; }

void BM_SkeletonFrame(benchmark::State& state) {
  eng::Time::Reset();
  eng::Scene scene("bench");
  scene.MakeCurrent();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* a = scene.CreateRoot("a" + std::to_string(i))->AddComponent<eng::SkeletonAnimator>();
    a->SetSkeleton(eng::SkeletonData::Load(AnimalPath(i)));
    a->SetAnimation(0, i % 3 ? "walk" : "heshui", true);
    a->timeScale = 1.5f;
    a->SetMirror(i % 2);
  }
  for (auto _ : state) scene.Step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * n);
  eng::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_SkeletonFrame)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_SkeletonLoadCached(benchmark::State& state) {
  eng::SkeletonData::Load(AnimalPath(3));
  for (auto _ : state) benchmark::DoNotOptimize(eng::SkeletonData::Load(AnimalPath(3)));
}
BENCHMARK(BM_SkeletonLoadCached);

void BM_SkeletonBuild(benchmark::State& state) {
  eng::Scene scene("bench");
  const auto data = eng::SkeletonData::Load(AnimalPath(6));
  eng::Node* n = scene.CreateRoot("n");
  auto* a = n->AddComponent<eng::SkeletonAnimator>();
  for (auto _ : state) a->SetSkeleton(data);
}
BENCHMARK(BM_SkeletonBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
