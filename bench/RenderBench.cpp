// One frame of a screen full of widgets (100 sprites, 40 texts, a scroll view) through the renderer.
// Run with a GPU-style driver, e.g.
//   SDL_VIDEODRIVER=offscreen build/release/farm_bench --benchmark_filter=Render
// or under xvfb-run. The window uses the renderer RendererChoice picks (FARM_RENDERER overrides).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "common/Log.h"
#include "common/Resources.h"
#include "engine/render/Window.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SceneInput.h"
#include "engine/widgets/Text.h"

namespace {

eng::Node* Add(eng::Node* parent, const std::string& name, float x, float y, float w, float h) {
  eng::Node* n = parent->CreateChild(name);
  n->localPosition = {x, y, 0};
  n->size = {w, h};
  return n;
}

// 100 sprites (60 on the page, 40 in the list), 40 texts (20 + 20), one clipped scroll view.
void BuildScreen(eng::Scene& scene) {
  eng::Node* ui = scene.CreateRoot("ui");
  Add(ui, "bg", 0, 0, 720, 1280)->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0x9c, 0xd8, 0x6a);
  const char* sprites[] = {"halves", "dot"};
  for (int i = 0; i < 60; ++i) {
    eng::Node* n = Add(ui, "s" + std::to_string(i), -300.f + (i % 10) * 66, 600.f - (i / 10) * 80, 60, 60);
    n->localRotation = static_cast<float>(i * 7 % 360);
    if (i % 5 == 0) n->localScale = {-1, 1, 1};
    auto* img = n->AddComponent<eng::Image>(sprites[i % 2]);
    img->SetGrey(i % 9 == 0);
  }
  for (int i = 0; i < 20; ++i)
    Add(ui, "t" + std::to_string(i), -180.f + (i % 2) * 360, 120.f - (i / 2) * 30, 340, 30)
        ->AddComponent<eng::Text>("金币 " + std::to_string(1000 + i * 37) + " 领取", 24);
  eng::Node* view = Add(ui, "list", 0, -420, 640, 420);
  view->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0xf5, 0xe6, 0xc8);
  view->AddComponent<eng::RectMask>();
  eng::Node* content = Add(view, "content", 0, 0, 640, 2000);
  auto* sv = view->AddComponent<eng::ScrollView>(content);
  for (int i = 0; i < 20; ++i) {
    eng::Node* row = Add(content, "row" + std::to_string(i), 0, 950.f - i * 100, 600, 90);
    row->AddComponent<eng::Image>("dot");
    row->AddComponent<eng::Button>();
    Add(row, "icon", -250, 0, 70, 70)->AddComponent<eng::Image>("halves");
    Add(row, "label", 40, 0, 400, 90)->AddComponent<eng::Text>("第" + std::to_string(i + 1) + "天 签到奖励", 30);
  }
  sv->SetContentOffset({0, 300});
}

void BM_RenderWidgetScreen(benchmark::State& state) {
  eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
  const std::string oldRoot = eng::Resources::Root();
  eng::Resources::SetRoot(std::string(FARM_SOURCE_DIR) + "/tests/fixtures");
  {
    eng::Scene scene("bench");
    BuildScreen(scene);
    eng::Window window(
        {eng::RenderMode::Window, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "bench"});
    state.SetLabel(window.driverName());
    const auto roots = eng::SceneInput::RootsOf(scene);
    for (int i = 0; i < 3; ++i) {  // warm the caches: textures are made once
      window.Draw(roots);
      window.Present();
    }
    const auto made = window.renderer().stats().textsMade;
    for (auto _ : state) {
      window.Draw(roots);
      // Readback of one pixel waits for the GPU to finish the frame, so the time is the frame's.
      uint32_t px;
      SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(window.sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
      window.Present();
    }
    state.counters["draw_calls"] = static_cast<double>(window.renderer().stats().drawCalls);
    state.counters["texts_made_while_running"] = static_cast<double>(window.renderer().stats().textsMade - made);
  }
  eng::Resources::SetRoot(oldRoot);
  eng::Log::SetSink({});
}
// Window sizes: the design size (one pixel per unit) and the default window.
BENCHMARK(BM_RenderWidgetScreen)->Args({720, 1280})->Args({450, 800})->Unit(benchmark::kMillisecond);

}  // namespace
