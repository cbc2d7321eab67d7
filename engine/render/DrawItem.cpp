/*
 * Prepares recorded draw calls for comparison between frames. Seal reduces an item to a hash of
 * what it draws and a box of the pixels it can touch, cut to its clip. SameAs rejects on that
 * stored hash first, then compares field by field, so both items must be sealed after their last
 * change.
 */
#include "engine/render/DrawItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Works on raw bytes, as SameFloat does, so the two agree: 0.0 and -0.0 hash differently and also
// compare unequal.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
};

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Bit-for-bit: a position that moved by a rounding error may already draw other pixels.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TurnedBox::TurnedBox(double width, double height, double degrees) {
  const double rad = degrees * 3.14159265358979 / 180.0;
  // Absolute values make the box right in every quadrant: 40 x 10 turned by 90 or 270 degrees
  // gives about 10 x 40.
  const double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
  w = width * c + height * s;
  h = width * s + height * c;
}

void DrawItem::Seal(float slack) {
  Hasher hs;
  hs.Add(kind);
  hs.Add(color.r), hs.Add(color.g), hs.Add(color.b), hs.Add(color.a);
  hs.Add(clip.x), hs.Add(clip.y), hs.Add(clip.w), hs.Add(clip.h);
  float left, top, right, bottom;
  // The hash takes in just the fields of the item's own kind, the same split SameAs makes.
  if (kind == Kind::Copy) {
    hs.Add(flip), hs.Add(texture), hs.Add(content);
    hs.Add(src.x), hs.Add(src.y), hs.Add(src.w), hs.Add(src.h);
    hs.Add(dst.x), hs.Add(dst.y), hs.Add(dst.w), hs.Add(dst.h), hs.Add(angle);
    const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    const TurnedBox turned(dst.w, dst.h, angle);
    const float ex = static_cast<float>(turned.w / 2), ey = static_cast<float>(turned.h / 2);
    left = cx - ex, right = cx + ex, top = cy - ey, bottom = cy + ey;
  } else {
    left = right = quad[0].x, top = bottom = quad[0].y;
    for (const SDL_FPoint& p : quad) {
      hs.Add(p.x), hs.Add(p.y);
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  }
  hash = hs.h;
  // The extra 1 makes up for flooring the origin. With left 10.5, right 20.5 and slack 2, x is 8
  // and the width 15, reaching 23; a width of 14 would stop at 22, short of 22.5.
  const SDL_Rect box{static_cast<int>(std::floor(left - slack)), static_cast<int>(std::floor(top - slack)),
                     static_cast<int>(std::ceil(right - left + 2 * slack)) + 1,
                     static_cast<int>(std::ceil(bottom - top + 2 * slack)) + 1};
  // Wholly clipped items get an empty box, which adds no damage.
  if (!SDL_IntersectRect(&box, &clip, &bounds)) bounds = {clip.x, clip.y, 0, 0};
}

bool DrawItem::SameAs(const DrawItem& o) const {
  // Equal hashes can still collide, so the fields decide.
  if (hash != o.hash || kind != o.kind || !SameRect(clip, o.clip) || color.r != o.color.r || color.g != o.color.g ||
      color.b != o.color.b || color.a != o.color.a)
    return false;
  if (kind == Kind::Fill) {
    for (int i = 0; i < 4; ++i)
      if (!SameFloat(quad[i].x, o.quad[i].x) || !SameFloat(quad[i].y, o.quad[i].y)) return false;
    return true;
  }
  return texture == o.texture && content == o.content && flip == o.flip && SameRect(src, o.src) &&
         SameFloat(dst.x, o.dst.x) && SameFloat(dst.y, o.dst.y) && SameFloat(dst.w, o.dst.w) &&
         SameFloat(dst.h, o.dst.h) && std::memcmp(&angle, &o.angle, sizeof angle) == 0;
}

}  // namespace eng
