#pragma once
// Pages of small images packed into big textures, so that drawing many sprites and texts switches
// textures rarely (each switch costs a software GL driver tens of microseconds; draws from one page
// are batched into one). Images go onto shelves of their height; a removed image's place on its shelf
// is taken by the next one that fits. Each image is surrounded by a copy of its edge pixels, so that
// filtering at its border samples what an image of its own would (clamped to its edge).
#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

namespace eng {

class TextureAtlas {
 public:
  static constexpr int kPage = 1024;      // pixels along a page's side
  static constexpr int kMaxWidth = 512;   // wider or
  static constexpr int kMaxHeight = 256;  // higher images get textures of their own
  static constexpr int kMaxPages = 8;

  // Pages hold pixels of the given format (a software renderer blends its own fastest).
  explicit TextureAtlas(SDL_Renderer* sdl, Uint32 format = SDL_PIXELFORMAT_RGBA32) : sdl_(sdl), format_(format) {}
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  struct Slot {
    SDL_Texture* page = nullptr;
    SDL_Rect rect{};  // the image inside the page
  };
  // Copies a surface of the pages' format into a page; nothing when it is too big, of another
  // format, or the pages are full.
  std::optional<Slot> Add(SDL_Surface* s);
  void Remove(const Slot& slot);
  size_t pageCount() const { return pages_.size(); }
  Uint32 format() const { return format_; }

 private:
  struct Span {
    int x, w;
  };
  struct Shelf {
    int y, h;
    int end = 0;              // first pixel never used
    std::vector<Span> freed;  // spans given back, in no order
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int top = 0;  // first row under the last shelf
  };
  // A place for w x h (padding included) on the page, or nothing.
  static std::optional<SDL_Point> Place(Page& page, int w, int h);

  SDL_Renderer* sdl_;
  Uint32 format_;
  std::vector<Page> pages_;
};

}  // namespace eng
