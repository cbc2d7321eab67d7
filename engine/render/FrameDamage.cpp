#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cstdint>

namespace eng {
namespace {

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Indices into `after` of the longest run of matched items whose partners in `before` keep their
// order (a longest increasing subsequence of the partners' indices).
std::vector<bool> KeptInOrder(const std::vector<int>& partner) {
  std::vector<int> tailAt, prev(partner.size(), -1);  // tailAt[k]: index ending the best run of length k+1
  for (int i = 0; i < static_cast<int>(partner.size()); ++i) {
    if (partner[i] < 0) continue;
    auto it = std::lower_bound(tailAt.begin(), tailAt.end(), i, [&](int at, int) { return partner[at] < partner[i]; });
    if (it != tailAt.begin()) prev[i] = *(it - 1);
    if (it == tailAt.end()) tailAt.push_back(i);
    else *it = i;
  }
  std::vector<bool> kept(partner.size(), false);
  for (int i = tailAt.empty() ? -1 : tailAt.back(); i >= 0; i = prev[i]) kept[i] = true;
  return kept;
}

}  // namespace

long FrameDamage::pixels() const {
  long n = 0;
  for (const SDL_Rect& r : rects) n += Area(r);
  return n;
}

FrameDamage FrameDamage::All(const SDL_Rect& area) {
  FrameDamage d;
  d.whole = true;
  if (area.w > 0 && area.h > 0) d.rects.push_back(area);
  return d;
}

FrameDamage FrameDamage::Between(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                                 const SDL_Rect& area) {
  // Partners by hash, then by full comparison; each old item pairs at most once.
  std::vector<std::pair<uint64_t, int>> byHash;
  byHash.reserve(before.size());
  for (int i = 0; i < static_cast<int>(before.size()); ++i) byHash.emplace_back(before[i].hash, i);
  std::sort(byHash.begin(), byHash.end());
  std::vector<bool> taken(before.size(), false);
  std::vector<int> partner(after.size(), -1);
  for (int i = 0; i < static_cast<int>(after.size()); ++i) {
    auto it = std::lower_bound(byHash.begin(), byHash.end(), std::make_pair(after[i].hash, -1));
    for (; it != byHash.end() && it->first == after[i].hash; ++it)
      if (!taken[it->second] && before[it->second].SameAs(after[i])) {
        taken[it->second] = true;
        partner[i] = it->second;
        break;
      }
  }
  const std::vector<bool> kept = KeptInOrder(partner);
  std::vector<bool> oldKept(before.size(), false);
  std::vector<SDL_Rect> damaged;
  for (size_t i = 0; i < after.size(); ++i) {
    if (kept[i]) oldKept[static_cast<size_t>(partner[i])] = true;
    else damaged.push_back(after[i].bounds);
  }
  for (size_t i = 0; i < before.size(); ++i)
    if (!oldKept[i]) damaged.push_back(before[i].bounds);
  return Cover(damaged, area);
}

FrameDamage FrameDamage::Cover(const std::vector<SDL_Rect>& damaged, const SDL_Rect& area) {
  FrameDamage d;
  if (area.w <= 0 || area.h <= 0) return d;
  const int cols = (area.w + kTile - 1) / kTile, rows = (area.h + kTile - 1) / kTile;
  std::vector<uint8_t> tile(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
  bool any = false;
  for (const SDL_Rect& r : damaged) {
    SDL_Rect in;
    if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&r, &area, &in)) continue;
    const int c0 = (in.x - area.x) / kTile, c1 = (in.x + in.w - 1 - area.x) / kTile;
    const int r0 = (in.y - area.y) / kTile, r1 = (in.y + in.h - 1 - area.y) / kTile;
    for (int y = r0; y <= r1; ++y)
      std::fill_n(tile.begin() + static_cast<long>(y) * cols + c0, c1 - c0 + 1, uint8_t{1});
    any = true;
  }
  if (!any) return d;
  // Runs of damaged tiles along each row; a run under one of the same columns extends it downwards.
  struct Run {
    int c0, c1, r0, r1;
  };
  std::vector<Run> done, open;
  for (int y = 0; y < rows; ++y) {
    std::vector<Run> next;
    for (int x = 0; x < cols;) {
      if (!tile[static_cast<size_t>(y) * cols + x]) {
        ++x;
        continue;
      }
      const int c0 = x;
      while (x < cols && tile[static_cast<size_t>(y) * cols + x]) ++x;
      Run run{c0, x - 1, y, y};
      for (Run& o : open)
        if (o.c0 == run.c0 && o.c1 == run.c1 && o.r1 == y - 1) {
          run.r0 = o.r0;
          o.r1 = -1;  // taken over
          break;
        }
      next.push_back(run);
    }
    for (const Run& o : open)
      if (o.r1 >= 0) done.push_back(o);
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  for (const Run& r : done) {
    const SDL_Rect px{area.x + r.c0 * kTile, area.y + r.r0 * kTile, (r.c1 - r.c0 + 1) * kTile,
                      (r.r1 - r.r0 + 1) * kTile};
    SDL_Rect in;
    if (SDL_IntersectRect(&px, &area, &in)) d.rects.push_back(in);
  }
  // Too many: merge the pair that adds the fewest pixels, until few enough. A merged rectangle
  // may then overlap others; those inside it are dropped, and overlaps only cost time (each
  // rectangle is drawn whole from the bottom up).
  while (d.rects.size() > static_cast<size_t>(kMaxRects)) {
    size_t bi = 0, bj = 1;
    long best = -1;
    for (size_t i = 0; i < d.rects.size(); ++i)
      for (size_t j = i + 1; j < d.rects.size(); ++j) {
        const long extra = Area(Union(d.rects[i], d.rects[j])) - Area(d.rects[i]) - Area(d.rects[j]);
        if (best < 0 || extra < best) best = extra, bi = i, bj = j;
      }
    const SDL_Rect big = Union(d.rects[bi], d.rects[bj]);
    std::vector<SDL_Rect> left{big};
    for (size_t i = 0; i < d.rects.size(); ++i) {
      if (i == bi || i == bj) continue;
      const SDL_Rect u = Union(big, d.rects[i]);
      if (!(u.x == big.x && u.y == big.y && u.w == big.w && u.h == big.h)) left.push_back(d.rects[i]);
    }
    d.rects = std::move(left);
  }
  if (d.pixels() > static_cast<long>(kWhole * static_cast<float>(Area(area)))) return All(area);
  return d;
}

}  // namespace eng
