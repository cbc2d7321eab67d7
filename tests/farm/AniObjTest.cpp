#include <gtest/gtest.h>

#include "farm/AniObj.h"
#include "foundation/Config.h"
#include "tests/farm/FarmWorld.h"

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
  for (const Case& c : {Case{"placed at the trough", 0, AniState::GoEat}, Case{"a step short of it", -0.5f, AniState::GoEat}}) {
    SCOPED_TRACE(c.what);
    ani->node().localPosition.x = troughX() + c.from;
    ani->ChangeState(c.state);
    Frame();
    EXPECT_FLOAT_EQ(ani->node().localPosition.x, troughX());
    EXPECT_EQ(ani->_state, AniState::Eating);
  }
  ani->node().localPosition.x = startX() + 0.5f;
  ani->ChangeState(AniState::GoBack);
  Frame();
  EXPECT_FLOAT_EQ(ani->node().localPosition.x, startX());
  EXPECT_EQ(ani->_state, AniState::Wait);
}

TEST_F(AniObjTest, OneGoodsItemPerFinishedWaitWorthTheStarMarkAtItsEnd) {
  scene().generateCar = -1000;
  const size_t before = scene().sortGoods.size() - scene().goods.size();
  ani->node().localPosition.x = startX();
  ani->_state = AniState::Wait;
  Frame();  // the wait starts
  EXPECT_EQ(ani->_state, AniState::None);
  ani->changeStar(true);  // made a star animal during its wait
  Step(Config::Get<float>("AniWaitTime") + 0.05f);
  EXPECT_EQ(ani->_state == AniState::GoEat || ani->_state == AniState::Eating, true);
  const size_t made = scene().sortGoods.size() - scene().goods.size() - before;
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
  const float speed = ani->_speed * ani->speedMul;
  float x = ani->node().localPosition.x;
  Frame();
  EXPECT_NEAR(ani->node().localPosition.x - x, speed * testing_support::Harness::kFrame, 1e-3f);

  ani->btnExcited->Invoke();
  EXPECT_TRUE(ani->aniR->node().activeSelf());
  EXPECT_FALSE(ani->aniW->node().activeSelf());
  EXPECT_FALSE(ani->lubuR->node().activeSelf());  // only while walking back
  x = ani->node().localPosition.x;
  Frame();
  EXPECT_NEAR(ani->node().localPosition.x - x, speed * DataManager::ExcitedSpeedMul * testing_support::Harness::kFrame, 1e-3f);
  Step(Config::Get<float>("ExcitedTime") + 0.1f);
  EXPECT_TRUE(ani->aniW->node().activeSelf());
  EXPECT_FALSE(ani->aniR->node().activeSelf());

  page().enterCrazyMod(2);
  ani->node().localPosition.x = startX();
  ani->MoveToEat();
  const float crazySpeed = ani->_speed * ani->speedMul * 2;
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
