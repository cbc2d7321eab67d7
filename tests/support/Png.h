#pragma once
// A screenshot read back as RGBA pixels, addressed in pixels or at design-space points (through the
// same letterbox the renderer used for the shot's size).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/render/Letterbox.h"

namespace testing_support {

struct Rgba {
  int r, g, b, a;
};
inline std::ostream& operator<<(std::ostream& o, Rgba c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

class Png {
 public:
  explicit Png(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Png() { SDL_FreeSurface(s_); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  bool ok() const { return s_ != nullptr; }
  int w() const { return s_->w; }
  int h() const { return s_->h; }
  Rgba At(int x, int y) const { return PixelOf(s_, x, y); }
  Rgba AtDesign(float x, float y) const { return PixelAtDesign(s_, x, y); }

  // The same reads on a surface in RGBA32 that a test holds itself.
  static Rgba PixelOf(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  static Rgba PixelAtDesign(const SDL_Surface* s, float x, float y) {
    const eng::Vec2 px = eng::Letterbox::For(s->w, s->h).ToPixels().Apply({x, y});
    return PixelOf(s, static_cast<int>(px.x), static_cast<int>(px.y));
  }

 private:
  SDL_Surface* s_ = nullptr;
};

}  // namespace testing_support
