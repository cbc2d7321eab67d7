// A frame drawn from what changed since the last one is the frame a whole redraw gives: two windows
// draw the same scene through a run of changes, one keeping its frame and redrawing the damage, the
// other redrawing everything, and every pixel is compared after every change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Resources.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Window.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/SceneInput.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderFixture.h"

using eng::Vec2;
using testing_support::Box;
using testing_support::FixtureSprites;
using testing_support::Pixels;

namespace {

// The first differing pixel as "x,y", or empty.
std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
  // The size check comes first because the loop indexes both buffers with one counter. Pixels lie
  // row by row, so with a width of 450 index 903 is reported as "3,2".
  if (a.size() != b.size()) return "sizes differ";
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return std::to_string(i % width) + "," + std::to_string(i / width);
  return {};
}

// One scene is drawn by two windows that differ only in how they redraw, so a pixel that differs
// points at the incremental path.
struct IncrementalDraw : ::testing::Test {
  FixtureSprites sprites;
  testing_support::LogCapture log;
  testing_support::Harness h;
  std::unique_ptr<eng::Window> kept, whole;
  eng::Node* ui = nullptr;

  void SetUp() override {
    ui = h.CreateRoot("ui");
    // A detailed background drawn scaled (its file is 90 x 70): any shift of its sampling shows.
    Box(ui, "bg", {0, 0}, {720, 1280})->AddComponent<eng::Image>("stripes");
    for (int i = 0; i < 6; ++i) {
      auto* img = Box(ui, "s" + std::to_string(i), {-250.f + i * 100, 300}, {83, 61})
                      ->AddComponent<eng::Image>(i % 2 ? "stripes" : "dot");
      // Turns of 0 to 85 degrees in steps of 17 give slanted edges, which the damage around a
      // sprite has to enclose fully.
      img->node().localRotation = static_cast<float>(i * 17);
    }
    Box(ui, "mirrored", {150, 100}, {130, 90})->AddComponent<eng::Image>("stripes")->node().localScale = {-1, 1, 1};
    auto* title = Box(ui, "title", {0, 560}, {600, 80})->AddComponent<eng::Text>("金币 100", 48);
    title->color = eng::Color::FromBytes(0x6b, 0x3a, 0x12);
    eng::Node* bar = Box(ui, "bar", {0, 450}, {400, 36});
    bar->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0x50, 0x30, 0x20);
    auto* fill = Box(bar, "fill", {0, 0}, {400, 36})->AddComponent<eng::Image>("bar", "character");
    bar->AddComponent<eng::ProgressBar>(fill)->SetValue(0.3f);
    eng::Node* view = Box(ui, "list", {0, -350}, {560, 380});
    view->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0xf5, 0xe6, 0xc8);
    view->AddComponent<eng::RectMask>();
    // The content is 1200 high in a view of 380, with rows 120 apart from 540 down to -540, so
    // most rows start outside the mask and scrolling brings them in.
    eng::Node* content = Box(view, "content", {0, 0}, {560, 1200});
    view->AddComponent<eng::ScrollView>(content);
    for (int i = 0; i < 10; ++i) {
      eng::Node* row = Box(content, "row" + std::to_string(i), {0, 540.f - 120.f * i}, {500, 100});
      row->AddComponent<eng::Image>("stripes");
      Box(row, "label", {0, 0}, {500, 100})->AddComponent<eng::Text>("第" + std::to_string(i + 1) + "行", 36);
    }
    Box(ui, "mover", {-300, -40}, {57, 43})->AddComponent<eng::Image>("stripes");
    kept = std::make_unique<eng::Window>(eng::WindowOptions{eng::RenderMode::Screenshot, 450, 800, "kept"});
    whole = std::make_unique<eng::Window>(eng::WindowOptions{eng::RenderMode::Screenshot, 450, 800, "whole"});
    // This window is the reference: it redraws everything on each call and so can't keep a stale
    // pixel.
    whole->renderer().incremental = false;
  }
  eng::Node* Find(const std::string& path) { return h.Find(path); }
  // Draws both; the pixels must agree. Returns the kept window's share of the output drawn again.
  double DrawBoth(const std::string& what) {
    // Both windows draw from the same list of roots, with no change to the scene in between.
    const auto roots = eng::SceneInput::RootsOf(h.scene());
    // Each window is read back before the other draws (a GL window's back buffer is its context's).
    kept->Draw(roots);
    const auto keptPixels = Pixels(*kept);
    kept->Present();
    whole->Draw(roots);
    // A difference is recorded without leaving the function: gtest's ASSERT macros return without
    // a value and can't be used where a double is returned.
    EXPECT_EQ(FirstDifference(keptPixels, Pixels(*whole), 450), "") << what;
    whole->Present();
    return static_cast<double>(kept->renderer().stats().redrawnPixels) / (450.0 * 800.0);
  }
};

TEST_F(IncrementalDraw, EveryChangeGivesTheWholeRedrawsPixels) {
  struct Change {
    const char* what;
    std::function<void()> apply;
    // An upper bound, not a measurement. 0 demands that not one pixel is drawn again, and 0.05
    // allows 18,000 of the 360,000.
    double mostRedrawn;  // share of the output the kept window may draw again
  };
  eng::Node* mover = Find("ui/mover");
  auto* list = Find("ui/list")->GetComponent<eng::ScrollView>();
  // The changes add up: each starts from the scene the one before it left, so their order matters.
  // For example, s3 first moves from x 50 to -20, which puts it 30 away from s2 at -50; the
  // sprites are 83 wide, so they overlap and the swap of their order after it shows in the pixels.
  const std::vector<Change> changes = {
      {"nothing changed", [] {}, 0},
      // Fractional steps over the scaled background: the background is cut by the damage.
      {"a sprite moves a little", [&] { mover->localPosition.x += 3.3f; }, 0.05},
      {"and further", [&] { mover->localPosition.x += 41.7f, mover->localPosition.y -= 12.2f; }, 0.05},
      {"it turns", [&] { mover->localRotation = 33; }, 0.05},
      {"it grows",
       [&] {
         // The 57 x 43 sprite grows to about 78.1 x 52.0, so its edges fall between whole units.
         mover->localScale = {1.37f, 1.21f, 1};
       },
       0.05},
      {"it fades", [&] { mover->GetComponent<eng::Image>()->color.a = 0.45f; }, 0.05},
      {"it is tinted",
       [&] {
         mover->GetComponent<eng::Image>()->color = {0.4f, 1, 0.7f, 0.8f};
       },
       0.05},
      {"it turns grey", [&] { mover->GetComponent<eng::Image>()->SetGrey(true); }, 0.05},
      {"another sprite", [&] { mover->GetComponent<eng::Image>()->SetSprite("dot"); }, 0.05},
      {"it vanishes", [&] { mover->SetActive(false); }, 0.05},
      {"it comes back", [&] { mover->SetActive(true); }, 0.05},
      {"a text changes", [&] { Find("ui/title")->GetComponent<eng::Text>()->text = "金币 1005"; }, 0.1},
      {"the bar fills", [&] { Find("ui/bar")->GetComponent<eng::ProgressBar>()->SetValue(0.71f); }, 0.1},
      {"a sprite moves over another", [&] { Find("ui/s3")->localPosition.x = -20; }, 0.1},
      {"the two swap order", [&] { Find("ui/s2")->SetSiblingIndex(Find("ui/s3")->SiblingIndex()); }, 0.1},
      {"a mirrored one moves", [&] { Find("ui/mirrored")->localPosition.y -= 7.5f; }, 0.1},
      {"the list scrolls",
       [&] {
         // The list takes 560 x 380 of the 720 x 1280 background, about 23 percent, so the bound
         // of 0.4 leaves room for tile edges but rules out a whole redraw.
         list->SetContentOffset({0, 77.3f});
       },
       0.4},
      {"it scrolls a row in from under the clip",
       [&] {
         // The step from 77.3 to 201.6 is 124.3, more than the 120 between rows, so the set of
         // visible rows changes.
         list->SetContentOffset({0, 201.6f});
       },
       0.4},
      {"a sprite moves out of the list's clip",
       [&] {
         Find("ui/mirrored")->localPosition = {200, -200, 0};
       },
       0.4},
      {"everything moves", [&] { ui->localPosition.x += 5; }, 1},
  };
  // The first frame has no earlier one to build on, so it has to be drawn whole.
  DrawBoth("first frame");
  EXPECT_TRUE(kept->renderer().stats().whole);
  for (const Change& c : changes) {
    c.apply();
    const double redrawn = DrawBoth(c.what);
    EXPECT_LE(redrawn, c.mostRedrawn) << c.what;
  }
  EXPECT_TRUE(kept->renderer().stats().whole);  // everything moved
  // A lost frame is drawn whole again.
  kept->renderer().Invalidate();
  // Nothing in the scene changed since the last draw, so only the call to Invalidate can explain a
  // whole redraw here.
  DrawBoth("after the frame was lost");
  EXPECT_TRUE(kept->renderer().stats().whole);
}

// A strip stretched far past the output and turned, as the belt along a long row of farms: its
// prepared copy is too large for one texture, so it comes in tiles, and a sprite moving over it
// redraws a little only.
TEST_F(IncrementalDraw, ACopyFarLargerThanTheOutputIsDrawnInTiles) {
  eng::Node* track = Box(ui, "track", {250, 0}, {140, 900});
  track->AddComponent<eng::RectMask>();
  eng::Node* strip = Box(track, "strip", {0, 0}, {14000, 130});
  strip->AddComponent<eng::Image>("stripes");
  strip->localRotation = 90;
  eng::Node* rider = Box(track, "rider", {0, -100}, {50, 50});
  rider->AddComponent<eng::Image>("dot");
  struct Change {
    const char* what;
    std::function<void()> apply;
    double mostRedrawn;
  };
  const std::vector<Change> changes = {
      {"nothing changed", [] {}, 0},
      {"a sprite rides over the strip", [&] { rider->localPosition.y += 6.7f; }, 0.05},
      {"and further", [&] { rider->localPosition.y += 213.1f; }, 0.05},
      {"the strip slides along", [&] { strip->localPosition.y -= 377.3f; }, 0.4},
      {"it grows longer", [&] { strip->size.x = 15000; }, 0.4},
      {"the sprite rides on", [&] { rider->localPosition.y -= 52.2f; }, 0.05},
  };
  DrawBoth("first frame");
  for (const Change& c : changes) {
    c.apply();
    const double redrawn = DrawBoth(c.what);
    EXPECT_LE(redrawn, c.mostRedrawn) << c.what;
  }
  // The tiles sit where the strip does: drawn scaled and turned in one piece instead, it samples
  // a little otherwise, but no tile is out of place.
  eng::Window untiled({eng::RenderMode::Screenshot, 450, 800, "untiled"});
  untiled.renderer().tiling = false;
  const auto roots = eng::SceneInput::RootsOf(h.scene());
  untiled.Draw(roots);
  const auto plain = Pixels(untiled);
  whole->Draw(roots);
  const auto tiled = Pixels(*whole);
  ASSERT_EQ(plain.size(), tiled.size());
  size_t far = 0;
  for (size_t i = 0; i < plain.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((plain[i] >> shift) & 0xff) - static_cast<int>((tiled[i] >> shift) & 0xff)) > 48) {
        ++far;
        break;
      }
  EXPECT_LT(static_cast<double>(far) / static_cast<double>(plain.size()), 0.01);
}

TEST(FrameDamage, CoversTheDamageWithFewTileAlignedRectangles) {
  const SDL_Rect area{0, 0, 450, 800};
  struct Case {
    const char* what;
    // The expected numbers come from tiles of 16 pixels, cut to the area. {15,15,2,2} touches four
    // tiles, which makes 32 x 32. {440,790,30,30} starts in the tile at 432,784 and is cut at
    // 450,800, which leaves 18 x 16. The two overlapping squares reach from 0 to 40, rounded up to
    // 48.
    std::vector<SDL_Rect> damaged;
    size_t rects;
    long pixels;
    // Set when the cover gives up on parts and takes the entire area: 450 x 600 is 75 percent of
    // it, yet all 450 x 800 pixels are counted.
    bool whole;
  } cases[] = {
      {"nothing", {}, 0, 0, false},
      {"one pixel: one tile", {{20, 20, 1, 1}}, 1, 16 * 16, false},
      {"empty rectangles are nothing", {{20, 20, 0, 5}, {30, 30, 5, -1}}, 0, 0, false},
      {"across a tile edge", {{15, 15, 2, 2}}, 1, 32 * 32, false},
      {"outside the area", {{-40, -40, 20, 20}, {460, 10, 5, 5}}, 0, 0, false},
      {"cut by the area's edge", {{440, 790, 30, 30}}, 1, 18 * 16, false},
      {"overlapping ones make one", {{0, 0, 30, 30}, {10, 10, 30, 30}}, 1, 48 * 48, false},
      {"most of the area", {{0, 0, 450, 600}}, 1, 450 * 800, true},
  };
  for (const auto& c : cases) {
    const auto d = eng::FrameDamage::Cover(c.damaged, area);
    EXPECT_EQ(d.rects.size(), c.rects) << c.what;
    EXPECT_EQ(d.whole, c.whole) << c.what;
    EXPECT_EQ(d.pixels(), c.pixels) << c.what;
    for (const SDL_Rect& r : d.rects) {
      SDL_Rect in;
      // A rectangle equal to its own intersection with the area lies fully inside it. SDL reports
      // no intersection for an empty one, so that fails too.
      EXPECT_TRUE(SDL_IntersectRect(&r, &area, &in) && SDL_RectEquals(&in, &r)) << c.what << ": inside the area";
    }
  }
  // Many scattered damages become at most kMaxRects rectangles that still cover each of them.
  std::vector<SDL_Rect> scattered;
  // The remainders scatter the boxes in a repeatable way: i = 5 gives x 485 % 420 = 65 and y 305.
  // They also keep every 9 x 7 box inside the 450 x 800 area.
  for (int i = 0; i < 40; ++i) scattered.push_back({(i * 97) % 420, (i * 61) % 760, 9, 7});
  const auto d = eng::FrameDamage::Cover(scattered, area);
  EXPECT_LE(d.rects.size(), static_cast<size_t>(eng::FrameDamage::kMaxRects));
  for (const SDL_Rect& s : scattered) {
    bool covered = false;
    for (const SDL_Rect& r : d.rects) {
      SDL_Rect u;
      SDL_UnionRect(&r, &s, &u);
      // The union equals r only when s lies wholly within r, so one rectangle alone has to cover
      // each damage; two that share it don't count.
      covered |= SDL_RectEquals(&u, &r);
    }
    EXPECT_TRUE(covered) << s.x << "," << s.y;
  }
}

}  // namespace
