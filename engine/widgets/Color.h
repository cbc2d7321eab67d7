#pragma once
// A colour with straight (non-premultiplied) alpha, each channel 0..1.
#include <algorithm>
#include <cstdint>

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 8-bit channels, e.g. FromBytes(0xff, 0xc8, 0x2e).
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
  // The grey look of a disabled graphic: the luminance of the colour, alpha kept.
  Color Greyed() const {
    const float l = 0.299f * r + 0.587f * g + 0.114f * b;
    return {l, l, l, a};
  }
  friend bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

}  // namespace eng
