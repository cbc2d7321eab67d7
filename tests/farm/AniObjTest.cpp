#include <gtest/gtest.h>

#include "farm/AniObj.h"
#include "foundation/Config.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

// One chicken on farm 1, taken off its cycle so each case drives it by hand.
class AniObjTest : public FarmWorld {
 protected:
  void SetUp() override {
    FarmWorld::SetUp();
    farm(1).aniNum = 1;
    Build(0.1f);
    ani = shown(1).anis.at(0);
    ani->StopAllRoutines();
  }
  float troughX() const { return ani->end->localPosition.x; }
  float startX() const { return ani->start->localPosition.x; }
  AniObj* ani = nullptr;
};

TEST_F(AniObjTest, WalksEndExactlyAtTheTroughAndTheStart) {
  struct Case {
    const char* what;
    float from;
    AniState state;
  };
  for (const Case& c :
       {Case{"placed at the trough", 0, AniState::GoEat}, Case{"a step short of it", -0.5f, AniState::GoEat}}) {
    SCOPED_TRACE(c.what);
    ani->node().localPosition.x = troughX() + c.from;
    ani->ChangeState(c.state);
    Frame();
    EXPECT_FLOAT_EQ(ani->node().localPosition.x, troughX());
    EXPECT_EQ(ani->state(), AniState::Eating);
  }
  ani->node().localPosition.x = startX() + 0.5f;
  ani->ChangeState(AniState::GoBack);
  Frame();
  EXPECT_FLOAT_EQ(ani->node().localPosition.x, startX());
  EXPECT_EQ(ani->state(), AniState::Wait);
}

TEST_F(AniObjTest, OneGoodsItemPerFinishedWaitWorthTheStarMarkAtItsEnd) {
  scene().generateCar = -1000;
  const size_t before = scene().sortGoods.size() - scene().goods.IdleCount();
  ani->node().localPosition.x = startX();
  ani->ChangeState(AniState::Wait);
  Frame();  // the wait starts
  EXPECT_EQ(ani->state(), AniState::None);
  ani->changeStar(true);  // made a star animal during its wait
  Step(Config::Get<float>("AniWaitTime") + 0.05f);
  EXPECT_EQ(ani->state() == AniState::GoEat || ani->state() == AniState::Eating, true);
  const size_t made = scene().sortGoods.size() - scene().goods.IdleCount() - before;
  EXPECT_EQ(made, 1u);
  // The item's value is the star cycle value.
  float total = 0;
  for (GoodsObj* g : scene().sortGoods)
    if (g->node().activeSelf()) total += g->income();
  EXPECT_FLOAT_EQ(total, FarmUtil::CycleValue(farm(1), true));
}

TEST_F(AniObjTest, ExcitementAndCrazyModeScaleSpeedAndPlayback) {
  ani->node().localPosition.x = startX();
  ani->MoveToEat();
  const float speed = ani->speed() * ani->speedMul;
  float x = ani->node().localPosition.x;
  Frame();
  EXPECT_NEAR(ani->node().localPosition.x - x, speed * testing_support::Harness::kFrame, 1e-3f);

  ani->btnExcited->Invoke();
  EXPECT_TRUE(ani->aniR->node().activeSelf());
  EXPECT_FALSE(ani->aniW->node().activeSelf());
  EXPECT_FALSE(ani->lubuR->node().activeSelf());  // only while walking back
  x = ani->node().localPosition.x;
  Frame();
  EXPECT_NEAR(ani->node().localPosition.x - x, speed * DataManager::ExcitedSpeedMul * testing_support::Harness::kFrame,
              1e-3f);
  Step(Config::Get<float>("ExcitedTime") + 0.1f);
  EXPECT_TRUE(ani->aniW->node().activeSelf());
  EXPECT_FALSE(ani->aniR->node().activeSelf());

  page().enterCrazyMod(2);
  ani->node().localPosition.x = startX();
  ani->MoveToEat();
  const float crazySpeed = ani->speed() * ani->speedMul * 2;
  x = ani->node().localPosition.x;
  Frame();
  EXPECT_NEAR(ani->node().localPosition.x - x, crazySpeed * testing_support::Harness::kFrame, 1e-3f);
  EXPECT_FLOAT_EQ(ani->aniW->bonekit()->timeScale, 3.0f);
  EXPECT_FLOAT_EQ(ani->aniR->bonekit()->timeScale, 3.0f * DataManager::ExcitedSpeedMul);
}

TEST_F(AniObjTest, ATapDuringTheArrivalIsIgnored) {
  ani->ChangeState(AniState::Born);
  ani->clickExcited();
  EXPECT_LE(ani->excitedTime, 0);
  EXPECT_TRUE(ani->aniW->node().activeSelf());
}

// A chicken hatched on a farm that already has one from the save: both must end up the same size.
class AniArrivalTest : public FarmWorld {
 protected:
  void SetUp() override {
    FarmWorld::SetUp();
    farm(1).aniNum = 1;
    Build(0.1f);
  }
};

TEST_F(AniArrivalTest, HatchedAnimalGrowsToAndStaysAtTheTemplateScale) {
  Farm& f = shown(1);
  ASSERT_EQ(f.anis.size(), 1u);
  AniObj* restored = f.anis[0];
  const eng::Vec3 templateScale = restored->node().localScale;
  f.leftTime = -1;
  f.btnEgg->Invoke();
  ASSERT_EQ(f.anis.size(), 2u);
  AniObj* hatched = f.anis[1];
  struct Moment {
    const char* what;
    float after;  // seconds since the previous moment
  };
  // The teleporter arrives (1.3 s), the animal waits 0.4 s, grows in 0.4 s, rests 1.8 s, then hops
  // into the pen along its arc (1 s).
  for (const Moment& m : {Moment{"grown at the landing point", 1.3f + 0.4f + 0.45f},
                          Moment{"hopping into the pen", 1.8f + 0.3f}, Moment{"walking its cycle", 1.0f}}) {
    SCOPED_TRACE(m.what);
    Step(m.after);
    EXPECT_FLOAT_EQ(hatched->node().localScale.x, templateScale.x);
    EXPECT_FLOAT_EQ(hatched->node().localScale.y, templateScale.y);
  }
  EXPECT_EQ(hatched->node().parent(), f.AniContent);
  EXPECT_NE(hatched->state(), AniState::Born);
  // Its bubble floats as high above it as the other animal's does.
  const float bubbleAbove = hatched->btnGold->node().WorldPosition().y - hatched->node().WorldPosition().y;
  const float bubbleAboveRestored = restored->btnGold->node().WorldPosition().y - restored->node().WorldPosition().y;
  EXPECT_NEAR(bubbleAbove, bubbleAboveRestored, 1e-3f);
}
