// The late game drawn from what changed (the kept frame and its damage) looks, frame after frame,
// exactly as when every frame is drawn whole: animals walk, goods ride the belt, numbers count,
// and the column scrolls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/Random.h"
#include "engine/render/Window.h"
#include "engine/widgets/SceneInput.h"
#include "engine/widgets/ScrollView.h"
#include "farm/FarmUtil.h"
#include "tests/support/FarmWorld.h"

namespace {

using testing_support::FarmWorld;

std::vector<uint32_t> Pixels(eng::Window& w) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(w.sdlRenderer(), &width, &height);
  std::vector<uint32_t> px(static_cast<size_t>(width) * static_cast<size_t>(height));
  SDL_RenderReadPixels(w.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width * 4);
  return px;
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

class LateGameDrawTest : public FarmWorld {};

TEST_F(LateGameDrawTest, KeptFrameAndDamageLookLikeWholeRedrawsFrameAfterFrame) {
  eng::Random::Seed(20261224);
  for (int t = 1; t <= 20; ++t) FarmUtil::FillFirstTier(farm(t));
  player().Gold = 1e6f;
  Build(4.0f);
  eng::Window kept({eng::RenderMode::Screenshot, 450, 800, "kept"});
  eng::Window whole({eng::RenderMode::Screenshot, 450, 800, "whole"});
  whole.renderer().incremental = false;
  long redrawn = 0, frames = 0, partial = 0;
  auto drawBoth = [&](const std::string& when) {
    const auto roots = eng::SceneInput::RootsOf(h_->scene());
    kept.Draw(roots);
    const auto keptPixels = Pixels(kept);
    kept.Present();
    whole.Draw(roots);
    EXPECT_EQ(Differing(keptPixels, Pixels(whole)), 0) << when;
    whole.Present();
    const auto stats = kept.renderer().stats();
    redrawn += stats.redrawnPixels;
    partial += !stats.whole;
    ++frames;
  };
  drawBoth("first frame");
  for (int i = 0; i < 90; ++i) {
    if (i == 40) scene().FarmScroll->SetContentOffset({0, scene().FarmScroll->MaxOffset().y * 0.5f});
    if (i == 60) scene().FarmScroll->SetContentOffset({0, scene().FarmScroll->MaxOffset().y * 0.5f + 13.4f});
    Frame();
    drawBoth("frame " + std::to_string(i));
  }
  // Most frames redraw a part only; what they redraw is well under the whole.
  EXPECT_GT(partial, frames / 2);
  const double share = static_cast<double>(redrawn) / (static_cast<double>(frames) * 450.0 * 800.0);
  RecordProperty("redrawnPercent", std::to_string(100 * share));
  RecordProperty("framesInPart", std::to_string(partial) + " of " + std::to_string(frames));
  EXPECT_LT(share, 0.6) << partial << " of " << frames << " frames drawn in part";
}

}  // namespace
