// What is out of sight costs nothing and changes nothing: skeletons scrolled away are not posed and
// the renderer leaves them out, yet the farm pays the same and the column looks the same as when
// every skeleton is posed and every node drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/io/Random.h"
#include "engine/render/Window.h"
#include "farm/AniObj.h"
#include "foundation/tables/FarmTbl.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/Png.h"

namespace {

using testing_support::FarmWorld;
using testing_support::Png;

class SightTest : public FarmWorld {
 protected:
  void TearDown() override {
    eng::SkeletonAnimator::poseOutOfSight = false;
    FarmWorld::TearDown();
  }
  // A fresh world on the same seed and clock: every open farm at the top of its first tier, full.
  void Restart(int farms) {
    FarmWorld::TearDown();
    FarmWorld::SetUp();
    eng::Random::Seed(20261224);
    for (int t = 1; t <= farms; ++t) {
      FarmData& f = farm(t);
      f.isActive = true;
      int lv = 1;
      while (const FarmConfig* row = FarmUtil::GetFarmByTypeAndLv(t, lv)) {
        if (row->farmCost == 0) break;
        ++lv;
      }
      const FarmConfig* row = FarmUtil::GetFarmByTypeAndLv(t, lv);
      f.lv = lv;
      f.aniStar = row ? row->animalStarNum : 0;
      f.aniNum = row ? row->animalNum - f.aniStar : 0;
    }
    player().Gold = 1e6f;
  }
  int PendingSkeletons() {
    int n = 0;
    for (Farm* f : scene().farms)
      for (AniObj* a : f->anis) n += a->aniW->bonekit()->posePending();
    return n;
  }
  struct Outcome {
    double gold, exp, stock;
    int goodsMoving;
  };
  Outcome Play(bool poseAll) {
    Restart(8);
    eng::SkeletonAnimator::poseOutOfSight = poseAll;
    Build(2.0f);
    int pendingSeen = 0;
    for (int minute = 0; minute < 10; ++minute) {
      Step(60.0f);
      pendingSeen = std::max(pendingSeen, PendingSkeletons());
    }
    // The bottom farms lie out of sight: their skeletons waited unposed (or, posing all, never did).
    if (poseAll) EXPECT_EQ(pendingSeen, 0);
    else EXPECT_GT(pendingSeen, 0);
    int moving = 0;
    for (GoodsObj* g : scene().sortGoods) moving += g->node().activeSelf();
    return {player().Gold, player().Exp, player().storeData.storeValue, moving};
  }
};

TEST_F(SightTest, TenMinutesPayTheSameWhetherSkeletonsOutOfSightArePosedOrNot) {
  const Outcome all = Play(true);
  const Outcome seen = Play(false);
  EXPECT_GT(seen.exp, 0);
  RecordProperty("gold", std::to_string(seen.gold));
  RecordProperty("exp", std::to_string(seen.exp));
  RecordProperty("stock", std::to_string(seen.stock));
  RecordProperty("goods", seen.goodsMoving);
  EXPECT_EQ(seen.gold, all.gold);
  EXPECT_EQ(seen.exp, all.exp);
  EXPECT_EQ(seen.stock, all.stock);
  EXPECT_EQ(seen.goodsMoving, all.goodsMoving);
}

// A pen out of sight closes its gate: its animals keep walking, feeding and making goods, but their
// skeletons get no calls. Taking the gates away (every skeleton called every frame) pays the same.
TEST_F(SightTest, PensOutOfSightPayTheSameWithTheirAnimalsLooksLeftAlone) {
  Outcome outcome[2];
  for (const bool gated : {true, false}) {
    Restart(8);
    Build(2.0f);
    if (!gated)
      for (Farm* f : scene().farms) f->AniContent->SetSightGate(std::nullopt);
    Farm* bottom = nullptr;  // the last open pen
    for (Farm* f : scene().farms)
      if (!f->anis.empty()) bottom = f;
    ASSERT_NE(bottom, nullptr);
    int asleepFrames = 0;
    for (int i = 0; i < 10 * 60 * 60; ++i) {
      Step(testing_support::Harness::kFrame);
      asleepFrames += bottom->AniContent->view().asleep;
    }
    if (gated) EXPECT_GT(asleepFrames, 30000);  // the bottom pen lies out of sight nearly throughout
    else EXPECT_EQ(asleepFrames, 0);
    int moving = 0;
    for (GoodsObj* g : scene().sortGoods) moving += g->node().activeSelf();
    outcome[gated] = {player().Gold, player().Exp, player().storeData.storeValue, moving};
  }
  EXPECT_GT(outcome[1].exp, 0);
  EXPECT_EQ(outcome[1].gold, outcome[0].gold);
  EXPECT_EQ(outcome[1].exp, outcome[0].exp);
  EXPECT_EQ(outcome[1].stock, outcome[0].stock);
  EXPECT_EQ(outcome[1].goodsMoving, outcome[0].goodsMoving);
}

// The late-game column at its top, middle and bottom, drawn the old way (every skeleton posed, every
// node inside the clips drawn) and the new way, from the same seed: the pixels are the same.
TEST_F(SightTest, LateGameColumnLooksTheSameAtTopMiddleAndBottom) {
  struct Shot {
    std::string name;
    float share;  // of the largest scroll offset
  };
  const std::vector<Shot> shots = {{"top", 0}, {"middle", 0.5f}, {"bottom", 1}};
  std::vector<std::string> before, after;
  size_t callsBefore = 0, callsAfter = 0;
  for (const bool oldWay : {true, false}) {
    Restart(20);
    eng::SkeletonAnimator::poseOutOfSight = oldWay;
    Build(6.0f);
    for (const Shot& s : shots) {
      scene().FarmScroll->SetContentOffset({0, scene().FarmScroll->MaxOffset().y * s.share});
      Step(testing_support::Harness::kFrame);  // a jump: what comes into sight is posed before it is drawn
      const std::string name = "late_column_" + s.name + (oldWay ? "_before" : "_after");
      if (!h_->window()) h_->Screenshot(name, 450, 800);  // the harness makes its window with the first shot
      h_->window()->renderer().culling = !oldWay;
      const std::string path = h_->Screenshot(name, 450, 800);
      (oldWay ? before : after).push_back(path);
      (oldWay ? callsBefore : callsAfter) += h_->window()->renderer().stats().drawCalls;
    }
  }
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i]);
    const Png a(before[i]), b(after[i]);
    ASSERT_TRUE(a.ok() && b.ok());
    ASSERT_EQ(a.w(), b.w());
    ASSERT_EQ(a.h(), b.h());
    int differ = 0;
    for (int y = 0; y < a.h(); ++y)
      for (int x = 0; x < a.w(); ++x) {
        const auto p = a.At(x, y), q = b.At(x, y);
        differ += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
      }
    EXPECT_EQ(differ, 0);
  }
  // What is drawn follows what is seen: a good deal less than all of it.
  RecordProperty("drawCallsBefore", static_cast<int>(callsBefore));
  RecordProperty("drawCallsAfter", static_cast<int>(callsAfter));
  EXPECT_LT(callsAfter * 3, callsBefore) << callsBefore << " draw calls before, " << callsAfter << " after";
}

}  // namespace
