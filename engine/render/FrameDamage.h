#pragma once
// Where two frames differ, from their draw lists: the rectangles to draw again so that the kept
// frame becomes the new one. An item that is in both lists, unchanged, and in the same order
// relative to the other unchanged ones puts the same pixels in both frames; every other item's
// pixels (where it was and where it is) are damaged. The damage is gathered on a grid of small
// tiles and handed back as a few disjoint rectangles, or as the whole area when most of it changed.
#include <SDL.h>

#include <vector>

#include "engine/render/DrawItem.h"

namespace eng {

struct FrameDamage {
  static constexpr int kTile = 16;       // pixels along a tile's side
  static constexpr int kMaxRects = 16;   // more are merged (the cheapest merges first)
  static constexpr float kWhole = 0.6f;  // damage over this share of the area redraws it all

  std::vector<SDL_Rect> rects;  // inside the area; disjoint unless merging made them overlap
  bool whole = false;           // rects then holds the area alone
  long pixels() const;

  static FrameDamage Between(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                             const SDL_Rect& area);
  // The area at once (the first frame, a new size, a lost frame).
  static FrameDamage All(const SDL_Rect& area);
  // Tile-aligned rectangles covering the given ones (clipped to the area), at most kMaxRects.
  static FrameDamage Cover(const std::vector<SDL_Rect>& damaged, const SDL_Rect& area);
};

}  // namespace eng
