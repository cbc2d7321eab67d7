// Atlas pages: images never overlap (their repeated edges included), places given back are taken
// again so churn does not grow the pages, and what is drawn from a page is the image itself.
#include "engine/render/TextureAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct SoftwareTarget {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ~SoftwareTarget() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
};

SDL_Surface* Filled(int w, int h, uint32_t rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
  return s;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  // Each image owns one pixel of repeated edge around it.
  return a.x - 1 < b.x + b.w + 1 && b.x - 1 < a.x + a.w + 1 && a.y - 1 < b.y + b.h + 1 && b.y - 1 < a.y + a.h + 1;
}

TEST(TextureAtlas, PlacesWithoutOverlapAndReusesWhatIsGivenBack) {
  SoftwareTarget t;
  eng::TextureAtlas atlas(t.sdl);
  std::mt19937 rnd(7);
  std::vector<eng::TextureAtlas::Slot> live;
  size_t pagesAfterFill = 0;
  for (int round = 0; round < 40; ++round) {
    // Texts and sprites of many sizes come and go, as countdowns and scrolling make them.
    for (int i = 0; i < 60; ++i) {
      SDL_Surface* s = Filled(4 + static_cast<int>(rnd() % 120), 4 + static_cast<int>(rnd() % 60), 0xff0000ff);
      const auto slot = atlas.Add(s);
      SDL_FreeSurface(s);
      ASSERT_TRUE(slot.has_value());
      live.push_back(*slot);
    }
    if (round == 0) pagesAfterFill = atlas.pageCount();
    std::shuffle(live.begin(), live.end(), rnd);
    while (live.size() > 60) {
      atlas.Remove(live.back());
      live.pop_back();
    }
  }
  for (size_t i = 0; i < live.size(); ++i) {
    const SDL_Rect& a = live[i].rect;
    EXPECT_GE(a.x, 1);
    EXPECT_GE(a.y, 1);
    EXPECT_LE(a.x + a.w + 1, eng::TextureAtlas::kPage);
    EXPECT_LE(a.y + a.h + 1, eng::TextureAtlas::kPage);
    for (size_t j = i + 1; j < live.size(); ++j)
      if (live[i].page == live[j].page) {
        EXPECT_FALSE(Overlap(a, live[j].rect)) << i << " and " << j;
      }
  }
  EXPECT_LE(atlas.pageCount(), pagesAfterFill + 1);  // forty rounds of churn on about one page's worth
}

TEST(TextureAtlas, RefusesWhatIsTooBigAndDrawsWhatItHolds) {
  SoftwareTarget t;
  eng::TextureAtlas atlas(t.sdl);
  SDL_Surface* big = Filled(eng::TextureAtlas::kMaxWidth + 1, 10, 0xffffffff);
  EXPECT_FALSE(atlas.Add(big).has_value());
  SDL_FreeSurface(big);
  // Two images side by side; a copy of the second shows only its own colour, edges included.
  SDL_Surface* red = Filled(8, 8, 0xff0000ff);
  SDL_Surface* blue = Filled(8, 8, 0x0000ffff);
  const auto r = atlas.Add(red);
  const auto b = atlas.Add(blue);
  SDL_FreeSurface(red);
  SDL_FreeSurface(blue);
  ASSERT_TRUE(r && b);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetRenderDrawColor(t.sdl, 0, 0, 0, 255);
  SDL_RenderClear(t.sdl);
  const SDL_Rect dst{0, 0, 64, 64};  // scaled up eightfold: filtering reaches past the image's edge
  SDL_RenderCopy(t.sdl, b->page, &b->rect, &dst);
  const auto* px = static_cast<const uint8_t*>(t.target->pixels);
  for (int y : {0, 31, 63})
    for (int x : {0, 31, 63}) {
      const uint8_t* p = px + y * t.target->pitch + x * 4;
      EXPECT_EQ(p[0], 0) << x << "," << y;
      EXPECT_EQ(p[2], 255) << x << "," << y;
    }
}

}  // namespace
