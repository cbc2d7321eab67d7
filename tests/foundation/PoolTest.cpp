/*
 * Checks that a pool hands idle objects out in the order they came back, builds new ones only when
 * it has none, and leaves its objects alive when it is destroyed.
 */
#include "foundation/Pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace {

struct Thing : eng::Component {};

class PoolTest : public ::testing::Test {
 protected:
  // Declared before the pool so that it outlives it; the objects made are children of this node.
  eng::Node layer{"layer"};
  // Held by pointer so that a test can end the pool early with reset().
  std::unique_ptr<Pool<Thing>> pool = std::make_unique<Pool<Thing>>(
      layer, [](eng::Node& parent) { return parent.CreateChild("Thing(Clone)")->AddComponent<Thing>(); });
};

TEST_F(PoolTest, ReusesWhatWasGivenBackFirstAndMakesOnlyWhenNothingIsIdle) {
  Thing* a = pool->Take();
  Thing* b = pool->Take();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->node().parent(), &layer);
  pool->Give(b);
  pool->Give(a);
  pool->Give(b);  // already idle: keeps its place, is not queued twice
  EXPECT_EQ(pool->IdleCount(), 2u);
  EXPECT_EQ(pool->NextIdle(), b);
  EXPECT_EQ(pool->IdleCount(), 2u);  // a look does not take it
  // First in, first out: b came back before a.
  EXPECT_EQ(pool->Take(), b);
  EXPECT_EQ(pool->Take(), a);
  Thing* c = pool->Take();  // none idle: a new copy
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(pool->MadeCount(), 3u);
  ASSERT_EQ(pool->Made().size(), 3u);
  // Made lists objects in creation order, whether idle or handed out.
  EXPECT_EQ(pool->Made()[0], a);
  EXPECT_EQ(pool->Made()[2], c);
  EXPECT_EQ(layer.children().size(), 3u);
}

TEST_F(PoolTest, ObjectsThatHandThemselvesBackOutliveTheirPoolSafely) {
  Thing* a = pool->Take();
  // Taken while the pool lives, but may be called after it is gone.
  auto giveBack = pool->Returner();
  giveBack(a);
  EXPECT_EQ(pool->IdleCount(), 1u);
  EXPECT_EQ(pool->Take(), a);
  pool.reset();
  giveBack(a);  // the pool is gone: nothing happens
  EXPECT_EQ(layer.children().size(), 1u);
}

}  // namespace
