#pragma once
// A comparer over several keys: the first comparison that is not 0 decides, so sorting with it is
// lexicographic over the comparers (for example: by state, then by id). With no comparers every pair
// is equal. It is also a "less than" for std::sort and friends.
#include <functional>
#include <utility>
#include <vector>

template <typename T>
class Sort {
 public:
  using Comparer = std::function<int(const T&, const T&)>;  // negative, zero or positive

  std::vector<Comparer> Comparers;

  template <typename... C>
  static Sort By(C... comparers) {
    Sort s;
    (s.Comparers.push_back(Comparer(std::move(comparers))), ...);
    return s;
  }

  int Compare(const T& x, const T& y) const {
    for (const auto& c : Comparers) {
      const int r = c(x, y);
      if (r != 0) return r;
    }
    return 0;
  }

  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }
};
