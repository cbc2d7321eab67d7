#pragma once
// A 2D affine transform (design units, y up) and the world transform of a node:
// world = parent world * translate(localPosition) * rotate(localRotation) * scale(localScale).
// Hit tests, the renderer and the frame's view pass all use it, so what is drawn is what is hit.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Vec.h"

namespace eng {

class Node;

// An axis-aligned rectangle by its edges (design units or pixels, depending on the user).
struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  bool Empty() const { return right <= left || top <= bottom; }
  Box Intersect(const Box& o) const {
    return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
  }
  // Whether the two share more than an edge.
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  Box Grown(float by) const { return {left - by, bottom - by, right + by, top + by}; }
  Box Union(const Box& o) const {
    return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)};
  }
};

struct Affine {
  // x' = a x + c y + tx ; y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  friend Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  float Determinant() const { return a * d - b * c; }
  std::optional<Affine> Inverse() const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The node's own transform relative to its parent, and its world transform (defined in Node.h).
  static Affine Local(const Node& n);
  static Affine World(const Node& n);
  // Bounding box of the rectangle (centred on the origin, given size) under this transform.
  Box BoundsOf(Vec2 size) const { return BoundsOf(Box{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2}); }
  // Bounding box of a local box under this transform.
  Box BoundsOf(const Box& local) const {
    // Each output edge takes, per axis, the smaller or larger of the two input edges.
    const float x0 = a * local.left, x1 = a * local.right, y0 = c * local.bottom, y1 = c * local.top;
    const float u0 = b * local.left, u1 = b * local.right, v0 = d * local.bottom, v1 = d * local.top;
    return {std::min(x0, x1) + std::min(y0, y1) + tx, std::min(u0, u1) + std::min(v0, v1) + ty,
            std::max(x0, x1) + std::max(y0, y1) + tx, std::max(u0, u1) + std::max(v0, v1) + ty};
  }
  // Whether world point p lies inside the rectangle of the given size drawn with this transform.
  bool RectContains(Vec2 size, Vec2 p) const {
    const auto inv = Inverse();
    if (!inv) return false;
    const Vec2 l = inv->Apply(p);
    return std::fabs(l.x) <= size.x / 2 && std::fabs(l.y) <= size.y / 2;
  }
};

}  // namespace eng
