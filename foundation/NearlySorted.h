#pragma once
// Sorts a list that is mostly in order already (the goods on the belt between two sorts: they all move
// at one speed, and a new item or two joins them) with the result std::stable_sort gives. Insertion
// does it in about one pass; a list found far out of order is finished by std::stable_sort, which,
// stable itself, keeps equal items in the order insertion left them: their original order.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <typename T, typename Less>
void StableSortNearlySorted(std::vector<T>& v, Less less) {
  const size_t budget = 8 * v.size() + 16;  // element moves before the rest goes to std::stable_sort
  size_t moves = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    if (!less(v[i], v[i - 1])) continue;
    if (moves > budget) {
      std::stable_sort(v.begin(), v.end(), less);
      return;
    }
    T item = std::move(v[i]);
    size_t j = i;
    for (; j > 0 && less(item, v[j - 1]); --j) v[j] = std::move(v[j - 1]);
    v[j] = std::move(item);
    moves += i - j;
  }
}
