// Floating numbers: text and icon, the rise, the rest, and the pool that takes them back.
#include <gtest/gtest.h>

#include "farm/FlyNumPool.h"
#include "tests/farm/FlyTestScene.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using testing_support::Harness;

namespace {

// Runs pooled numbers through simulated frames: the pool makes them with MakeFlyNum under a layer
// node, a test steps time, then position, active state and the pool's counts show how far each has
// come. A number climbs 50 units in 0.5 s, rests 1 s, then hides and returns itself to the pool.
// The pool is declared after the harness, so it is destroyed before the scene.
class FlyNumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layer = h.CreateRoot("numbers");
    // The offset makes world and local positions differ, so a world start written into
    // localPosition would show up as 100 units too high.
    layer->localPosition = {0, 100, 0};
    pool = std::make_unique<FlyNumPool>(layer, [](eng::Node& parent) { return testing_support::MakeFlyNum(parent); });
  }

  Harness h;
  testing_support::LogCapture log;
  eng::Node* layer = nullptr;
  std::unique_ptr<FlyNumPool> pool;
};

TEST_F(FlyNumTest, ShowsPlusTheAbbreviatedValueWithTheIconOfItsKind) {
  struct Case {
    FlyType type;
    float num;
    const char* text;
    const char* icon;
  };
  for (const Case& c : {Case{FlyType::Gold, 1234567.f, "+1.23M", "gold"}, Case{FlyType::Egg, 999.4f, "+999", "egg"},
                        Case{FlyType::Money, 50.f, "+50", "money"}}) {
    SCOPED_TRACE(c.text);
    FlyNum* n = pool->generateFlyNum(c.type, c.num, {0, 0, 0});
    EXPECT_EQ(n->numText->text, c.text);
    for (const char* icon : {"egg", "gold", "money"})
      EXPECT_EQ(n->node().Find(icon)->activeSelf(), std::string(icon) == c.icon) << icon;
    // Handing it back without stepping gives the next case the same object, so the icon of the
    // previous kind must be switched off again.
    pool->recoverFlyNum(n);
  }
  EXPECT_EQ(pool->MadeCount(), 1u);  // one object served all three
}

TEST_F(FlyNumTest, RisesFiftyUnitsInHalfASecondAndGoesBackASecondLater) {
  FlyNum* n = pool->generateFlyNum(FlyType::Gold, 10, {30, 300, 0});
  EXPECT_EQ(n->node().parent(), layer);
  EXPECT_TRUE(n->node().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(n->node().WorldPosition().y, 300);
  h.Step(0.25f);
  EXPECT_NEAR(n->node().WorldPosition().y, 325, 1);
  h.Step(0.25f);
  EXPECT_FLOAT_EQ(n->node().WorldPosition().y, 350);
  EXPECT_FLOAT_EQ(n->node().WorldPosition().x, 30);
  // 1.45 s after the start, just short of 0.5 s rise plus 1 s rest; the next step passes 1.5 s.
  h.Step(0.95f);
  EXPECT_TRUE(n->node().activeSelf());  // resting
  EXPECT_EQ(pool->IdleCount(), 0u);
  h.Step(0.1f);
  EXPECT_FALSE(n->node().activeSelf());
  EXPECT_EQ(pool->IdleCount(), 1u);

  FlyNum* again = pool->generateFlyNum(FlyType::Egg, 5, {0, 0, 0});
  EXPECT_EQ(again, n);
  EXPECT_EQ(pool->IdleCount(), 0u);
  EXPECT_EQ(pool->MadeCount(), 1u);
}

TEST_F(FlyNumTest, NewDataMidRiseRestartsFromTheCurrentPosition) {
  FlyNum* n = pool->generateFlyNum(FlyType::Gold, 10, {0, 0, 0});
  h.Step(0.25f);
  const float mid = n->node().localPosition.y;
  n->setData(FlyType::Gold, 20);
  EXPECT_EQ(n->numText->text, "+20");
  h.Step(0.5f);
  EXPECT_FLOAT_EQ(n->node().localPosition.y, mid + 50);
  // 1.55 s after the restart. The first run's return must have been dropped, or the number would
  // go back twice.
  h.Step(1.05f);
  EXPECT_FALSE(n->node().activeSelf());
  EXPECT_EQ(pool->IdleCount(), 1u);  // given back once
}

TEST_F(FlyNumTest, BusyNumbersAreNotReusedAndAParentCanBeGiven) {
  eng::Node* farm = h.CreateRoot("farm");
  FlyNum* a = pool->generateFlyNum(FlyType::Gold, 1, {0, 0, 0});
  FlyNum* b = pool->generateFlyNum(FlyType::Gold, 2, {0, 0, 0}, farm);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->node().parent(), farm);
  h.Step(1.6f);
  FlyNum* c = pool->generateFlyNum(FlyType::Gold, 3, {0, 0, 0});
  EXPECT_EQ(c, a);  // the first one given back is the first reused
  EXPECT_EQ(c->node().parent(), layer);
  EXPECT_EQ(pool->MadeCount(), 2u);
}

TEST_F(FlyNumTest, NumberOutlivingItsPoolOnlyHides) {
  FlyNum* n = pool->generateFlyNum(FlyType::Gold, 1, {0, 0, 0});
  // The number's node hangs under the layer, so n outlives the pool and must finish without
  // calling back into it.
  pool.reset();
  h.Step(1.6f);
  EXPECT_FALSE(n->node().activeSelf());
}

}  // namespace
