#pragma once
// A 2D affine transform (design units, y up) and the world transform of a node:
// world = parent world * translate(localPosition) * rotate(localRotation) * scale(localScale).
// Hit tests and the renderer both use it, so what is drawn is what is hit.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Node.h"

namespace eng {

// An axis-aligned rectangle by its edges (design units or pixels, depending on the user).
struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  bool Empty() const { return right <= left || top <= bottom; }
  Box Intersect(const Box& o) const {
    return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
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
  // The node's own transform relative to its parent.
  static Affine Local(const Node& n) {
    const float r = n.localRotation * 3.14159265358979f / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * n.localScale.x, sn * n.localScale.x, -sn * n.localScale.y,
            cs * n.localScale.y, n.localPosition.x,   n.localPosition.y};
  }
  static Affine World(const Node& n) {
    Affine m = Local(n);
    for (const Node* p = n.parent(); p; p = p->parent()) m = Local(*p) * m;
    return m;
  }
  // Bounding box of the rectangle (centred on the origin, given size) under this transform.
  Box BoundsOf(Vec2 size) const {
    const Vec2 h{size.x / 2, size.y / 2};
    const Vec2 pts[4] = {Apply({-h.x, -h.y}), Apply({h.x, -h.y}), Apply({h.x, h.y}), Apply({-h.x, h.y})};
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const auto& p : pts) {
      b.left = std::min(b.left, p.x);
      b.right = std::max(b.right, p.x);
      b.bottom = std::min(b.bottom, p.y);
      b.top = std::max(b.top, p.y);
    }
    return b;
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
