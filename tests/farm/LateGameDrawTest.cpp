// The late game drawn from what changed (the kept frame and its damage) looks, frame after frame,
// exactly as when every frame is drawn whole: animals walk, goods ride the belt, numbers count,
// and the column scrolls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/Random.h"
#include "common/Resources.h"
#include "engine/render/Window.h"
#include "engine/widgets/SceneInput.h"
#include "engine/widgets/ScrollView.h"
#include "farm/FarmUtil.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/FarmKindsAssets.h"
#include "tests/support/TempDir.h"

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

// Two windows over the same scene, one keeping its frame and drawing the damage, the other drawing
// every frame whole; each frame's pixels must agree.
struct KeptAndWhole {
  eng::Window kept{{eng::RenderMode::Screenshot, 450, 800, "kept"}};
  eng::Window whole{{eng::RenderMode::Screenshot, 450, 800, "whole"}};
  long redrawn = 0, frames = 0, partial = 0;

  KeptAndWhole() { whole.renderer().incremental = false; }
  void Draw(eng::Scene& scene, const std::string& when) {
    const auto roots = eng::SceneInput::RootsOf(scene);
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
  }
  double share() const { return static_cast<double>(redrawn) / (static_cast<double>(frames) * 450.0 * 800.0); }
};

class LateGameDrawTest : public FarmWorld {};

TEST_F(LateGameDrawTest, KeptFrameAndDamageLookLikeWholeRedrawsFrameAfterFrame) {
  eng::Random::Seed(20261224);
  for (int t = 1; t <= 20; ++t) FarmUtil::FillFirstTier(farm(t));
  player().Gold = 1e6f;
  Build(4.0f);
  KeptAndWhole windows;
  windows.Draw(h_->scene(), "first frame");
  for (int i = 0; i < 90; ++i) {
    if (i == 40) scene().FarmScroll->SetContentOffset({0, scene().FarmScroll->MaxOffset().y * 0.5f});
    if (i == 60) scene().FarmScroll->SetContentOffset({0, scene().FarmScroll->MaxOffset().y * 0.5f + 13.4f});
    Frame();
    windows.Draw(h_->scene(), "frame " + std::to_string(i));
  }
  // Most frames redraw a part only; what they redraw is well under the whole.
  EXPECT_GT(windows.partial, windows.frames / 2);
  RecordProperty("redrawnPercent", std::to_string(100 * windows.share()));
  RecordProperty("framesInPart", std::to_string(windows.partial) + " of " + std::to_string(windows.frames));
  EXPECT_LT(windows.share(), 0.6) << windows.partial << " of " << windows.frames << " frames drawn in part";
}

// A row of eighty farms: the belt beside it is stretched far past the window, and goods riding it
// still redraw a part of the frame only.
class EightyFarmsDrawTest : public FarmWorld {
 protected:
  void SetUp() override {
    oldRoot_ = eng::Resources::Root();
    eng::Resources::SetRoot(testing_support::FarmKindsAssets(dir_.path(), 80));
    FarmWorld::SetUp();
  }
  void TearDown() override {
    FarmWorld::TearDown();
    eng::Resources::SetRoot(oldRoot_);
  }
  testing_support::TempDir dir_;
  std::string oldRoot_;
};

TEST_F(EightyFarmsDrawTest, GoodsOnTheLongBeltRedrawAPartOfTheFrame) {
  eng::Random::Seed(20270103);
  ASSERT_EQ(player().farms.size(), 80u);
  for (FarmData& f : player().farms) FarmUtil::FillFirstTier(f);
  player().Gold = 1e6f;
  Build(4.0f);
  ASSERT_EQ(scene().farms.size(), 80u);
  KeptAndWhole windows;
  windows.Draw(h_->scene(), "first frame");
  for (int i = 0; i < 30; ++i) {
    if (i == 20) scene().FarmScroll->SetContentOffset({0, scene().FarmScroll->MaxOffset().y * 0.5f});
    Frame();
    windows.Draw(h_->scene(), "frame " + std::to_string(i));
  }
  EXPECT_GT(windows.partial, windows.frames / 2);
  EXPECT_LT(windows.share(), 0.6);
  EXPECT_FALSE(h_->Screenshot("late_game_80_farms").empty());
}

// Farms out of sight are left out whole; what is in sight is what drawing every farm shows.
TEST_F(EightyFarmsDrawTest, FarmsOutOfSightAreLeftOutWithoutChangingThePicture) {
  eng::Random::Seed(20270104);
  for (FarmData& f : player().farms) FarmUtil::FillFirstTier(f);
  Build(3.0f);
  eng::Window culled({eng::RenderMode::Screenshot, 450, 800, "culled"});
  eng::Window everything({eng::RenderMode::Screenshot, 450, 800, "everything"});
  everything.renderer().culling = false;
  // At the top, and with a farm's last or first few units peeking in at an edge of the column.
  for (float at : {0.0f, FarmScene::FarmHeight * 10 + 303, FarmScene::FarmHeight * 10 + 40}) {
    scene().FarmScroll->SetContentOffset({0, at});
    Frame();
    const auto roots = eng::SceneInput::RootsOf(h_->scene());
    culled.Draw(roots);
    const auto seen = Pixels(culled);
    culled.Present();
    everything.Draw(roots);
    EXPECT_EQ(Differing(seen, Pixels(everything)), 0) << "scrolled to " << at;
    everything.Present();
  }
}

}  // namespace
