#include "foundation/NearlySorted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
using Item = std::pair<float, int>;  // (key, id): equal keys must keep their ids' order
bool Higher(const Item& a, const Item& b) { return a.first > b.first; }

std::vector<Item> Numbered(const std::vector<float>& keys) {
  std::vector<Item> v;
  for (size_t i = 0; i < keys.size(); ++i) v.emplace_back(keys[i], static_cast<int>(i));
  return v;
}
}  // namespace

TEST(NearlySorted, GivesWhatStableSortGives) {
  std::vector<float> far;  // reversed and full of ties: past the insertion budget
  for (int i = 0; i < 400; ++i) far.push_back(static_cast<float>(i / 3));
  const std::vector<std::vector<float>> cases{
      {},
      {1},
      {5, 4, 3, 2, 1},
      {5, 4, 6, 3, 2},           // a newcomer near the front
      {9, 8, 7, 7, 7, 1, 8, 7},  // ties, and one out of place at the back
      {1, 1, 1, 1},
      far,
  };
  for (const auto& keys : cases) {
    std::vector<Item> got = Numbered(keys), want = got;
    StableSortNearlySorted(got, Higher);
    std::stable_sort(want.begin(), want.end(), Higher);
    EXPECT_EQ(got, want) << keys.size() << " items";
  }
}
