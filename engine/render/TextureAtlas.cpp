/*
 * Packs surfaces into shared texture pages. Add pads an image, asks Place for room on each page in
 * turn and opens a new page only when none has any; Remove hands the padded span back to its shelf
 * for Place to reuse. Shelves stay once made, so a page's top never moves back up.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {
constexpr int kPad = 1;  // edge pixels repeated around each image
}

TextureAtlas::~TextureAtlas() {
  // Slots hold bare texture pointers, so none may be drawn after this.
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

std::optional<SDL_Point> TextureAtlas::Place(Page& page, int w, int h) {
  // A shelf of about this height: a freed span first, then the shelf's unused end.
  for (Shelf& s : page.shelves) {
    // For h = 34 this takes shelves 34 to 44 high, which limits the rows wasted above a low image.
    if (s.h < h || s.h > h + h / 4 + 2) continue;
    for (size_t i = 0; i < s.freed.size(); ++i) {
      Span& f = s.freed[i];
      if (f.w < w) continue;
      const SDL_Point at{f.x, s.y};
      f.x += w, f.w -= w;
      if (f.w == 0) s.freed.erase(s.freed.begin() + static_cast<long>(i));
      return at;
    }
    if (s.end + w <= kPage) {
      const SDL_Point at{s.end, s.y};
      s.end += w;
      return at;
    }
  }
  if (page.top + h > kPage) return std::nullopt;
  page.shelves.push_back({page.top, h, w, {}});
  page.top += h;
  return SDL_Point{0, page.shelves.back().y};
}

std::optional<TextureAtlas::Slot> TextureAtlas::Add(SDL_Surface* s) {
  // The format must match because the pixels are copied unconverted, as four bytes each.
  if (!s || s->w > kMaxWidth || s->h > kMaxHeight || s->format->format != format_) return std::nullopt;
  const int w = s->w + 2 * kPad, h = s->h + 2 * kPad;
  Page* page = nullptr;
  std::optional<SDL_Point> at;
  for (Page& p : pages_)
    if ((at = Place(p, w, h))) {
      page = &p;
      break;
    }
  if (!at) {
    if (pages_.size() >= static_cast<size_t>(kMaxPages)) return std::nullopt;
    SDL_Texture* t = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
    if (!t) return std::nullopt;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pages_.push_back({t, {}, 0});
    // Taken after push_back, which may move the pages.
    page = &pages_.back();
    at = Place(*page, w, h);
    if (!at) return std::nullopt;
  }
  // The image with its edges repeated one pixel outwards (corners included).
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    // A 3-row image fills 5 rows, from source rows 0, 0, 1, 2, 2.
    const int sy = std::clamp(y - kPad, 0, s->h - 1);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
    uint32_t* out = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    out[0] = row[0];
    std::memcpy(out + kPad, row, static_cast<size_t>(s->w) * 4);
    out[w - 1] = row[s->w - 1];
  }
  SDL_UnlockSurface(s);
  const SDL_Rect padded{at->x, at->y, w, h};
  if (SDL_UpdateTexture(page->texture, &padded, px.data(), w * 4) != 0) {
    // Gives the place back, since no caller will hold a slot for it.
    Remove({page->texture, {at->x + kPad, at->y + kPad, s->w, s->h}});
    return std::nullopt;
  }
  return Slot{page->texture, {at->x + kPad, at->y + kPad, s->w, s->h}};
}

void TextureAtlas::Remove(const Slot& slot) {
  for (Page& p : pages_) {
    if (p.texture != slot.page) continue;
    // Slots describe the bare image, so the padding is added again to match what Place handed out.
    const int x = slot.rect.x - kPad, y = slot.rect.y - kPad, w = slot.rect.w + 2 * kPad;
    for (Shelf& s : p.shelves) {
      if (s.y != y) continue;
      if (x + w == s.end) {
        s.end = x;  // the shelf's end comes back, with any freed span that now touches it
        // Freed spans are unordered, so each merge restarts the search. With end 100 and {40, 30}
        // free, removing x = 70, w = 30 moves the end to 70, then to 40.
        for (bool merged = true; merged;) {
          merged = false;
          for (size_t i = 0; i < s.freed.size(); ++i)
            if (s.freed[i].x + s.freed[i].w == s.end) {
              s.end = s.freed[i].x;
              s.freed.erase(s.freed.begin() + static_cast<long>(i));
              merged = true;
              break;
            }
        }
      } else {
        s.freed.push_back({x, w});
      }
      return;
    }
  }
}

}  // namespace eng
