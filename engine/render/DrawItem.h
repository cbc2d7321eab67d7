#pragma once
// One draw call of a frame as the renderer records it before drawing: a texture copy (a sprite or a
// text, possibly rotated or mirrored, tinted) or a filled quad, with the clip it is drawn under and
// the pixels it can touch. Two items that compare equal put the same pixels over the same ones.
#include <SDL.h>

#include <cstdint>

namespace eng {

// The width and height of the box around a w x h rectangle turned by `degrees` about its centre.
struct TurnedBox {
  double w, h;
  TurnedBox(double width, double height, double degrees);
};

struct DrawItem {
  enum class Kind : uint8_t { Copy, Fill };
  Kind kind = Kind::Copy;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{255, 255, 255, 255};  // a copy's colour and alpha mod; a fill's colour
  // What a copy draws: the texture, the part of it, and which image that part holds (atlas places
  // are reused after an image is released, so the texture and rectangle alone do not say).
  SDL_Texture* texture = nullptr;
  uint64_t content = 0;
  SDL_Rect src{};
  SDL_FRect dst{};  // a copy's target rectangle, rotated about its centre by angle degrees
  double angle = 0;
  SDL_FPoint quad[4]{};  // a fill's corners
  SDL_Rect clip{};
  SDL_Rect bounds{};         // the pixels it can change: inside the clip, a pixel of filtering included
  bool cutByDamage = false;  // draws other pixels when a damaged rectangle cuts it: redraw it whole
  uint64_t hash = 0;         // of everything above but bounds (Seal sets it)

  // Sets hash and bounds from the other fields; slack widens the bounds for filtering and rounding.
  void Seal(float slack = 2);
  bool SameAs(const DrawItem& o) const;
};

}  // namespace eng
