/*
 * Checks that Sort chains comparers, asking the next one only on a tie, and works as the ordering
 * for the standard sorts.
 */
#include "foundation/Sort.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
struct Row {
  int group;
  int id;
  bool operator==(const Row&) const = default;
};
// Only the sign matters; the groups must be close enough for the subtraction not to overflow.
int ByGroup(const Row& x, const Row& y) { return x.group - y.group; }
}  // namespace

TEST(Sort, ComparersAreLexicographic) {
  auto sort = Sort<Row>::By(ByGroup, [](const Row& x, const Row& y) { return y.id - x.id; });  // id descending
  std::vector<Row> rows{{2, 1}, {1, 1}, {2, 3}, {1, 2}};
  std::sort(rows.begin(), rows.end(), sort);
  EXPECT_EQ(rows, (std::vector<Row>{{1, 2}, {1, 1}, {2, 3}, {2, 1}}));
  EXPECT_EQ(sort.Compare({1, 5}, {1, 5}), 0);
  EXPECT_LT(sort.Compare({1, 5}, {2, 0}), 0);
  EXPECT_GT(sort.Compare({1, 1}, {1, 5}), 0);
}

TEST(Sort, NoComparersTreatsAllAsEqual) {
  const auto sort = Sort<Row>::By();
  EXPECT_EQ(sort.Compare({1, 1}, {9, 9}), 0);
  std::vector<Row> rows{{3, 1}, {1, 2}, {2, 3}};
  const auto before = rows;
  // With nothing ordered before anything else, a stable sort must leave the rows as they were.
  std::stable_sort(rows.begin(), rows.end(), sort);
  EXPECT_EQ(rows, before);
}
