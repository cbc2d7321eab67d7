// Flying rewards: release times, the flight, the grant, reuse through the pool, audit mode, and
// flights that outlast the busy time.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "farm/FlyRewardPool.h"
#include "services/SDKManager.h"
#include "tests/farm/FlyTestScene.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "ui/AudioManager.h"

using testing_support::Harness;

namespace {

// Each test drives the pool through simulated time. Images leave 0.1 s apart and fly at 1500 units
// per second, so a five-image flight ends 0.4 s plus distance / 1500 after its start. The expected
// times below all come from that sum. Members are destroyed in reverse order, so the pool goes
// before the harness that made its nodes.
class FlyRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services = h.CreateRoot("services");
    sdk = services->AddComponent<SDKManager>();
    audio = services->AddComponent<AudioManager>(AudioManager::LoadClips({"money"}));
    layer = h.CreateRoot("numbers");
    end = h.CreateRoot("wallet");
    // 300 units from the origin is 0.2 s of flight. Tests that need a longer flight move this node
    // before they ask for a reward.
    end->localPosition = {0, 300, 0};
    pool = std::make_unique<FlyRewardPool>(
        layer, [](eng::Node& parent) { return testing_support::MakeFlyReward(parent); }, end);
  }

  Harness h;
  testing_support::LogCapture log;
  eng::Node* services = nullptr;
  SDKManager* sdk = nullptr;
  AudioManager* audio = nullptr;
  eng::Node* layer = nullptr;
  eng::Node* end = nullptr;
  std::unique_ptr<FlyRewardPool> pool;
};

TEST_F(FlyRewardTest, ImagesLeaveATenthApartAndTheLastOneGrantsOnce) {
  int granted = 0;
  FlyReward* r = pool->GenerateFlyRed({0, 0, 0}, ERewardType::Gold, [&] { ++granted; });
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Playing());
  ASSERT_EQ(audio->AudioSources().size(), 1u);
  EXPECT_EQ(audio->AudioSources()[0]->clip->name(), "money");
  for (eng::Image* item : r->Items) {
    EXPECT_EQ(item->sprite, "ui_icon_jb");
    EXPECT_EQ(item->node().WorldPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_GT(item->node().size.x, 0);  // native size
  }
  h.StepFrames(6);  // 0.1 s: image 1 is released
  EXPECT_EQ(r->index(), 1);
  EXPECT_GT(r->Items[0]->node().WorldPosition().y, r->Items[1]->node().WorldPosition().y);
  EXPECT_FLOAT_EQ(r->Items[2]->node().WorldPosition().y, 0);
  h.StepFrames(18);  // 0.4 s: all five are out
  EXPECT_EQ(r->index(), 4);
  // 300 units at 1500/s: image 0 lands after 0.2 s, image 4 after 0.4 + 0.2 s.
  EXPECT_FALSE(r->Items[0]->node().activeSelf());
  EXPECT_EQ(granted, 0);
  // 36 frames in all, or 0.6 s: the moment the last image arrives.
  h.StepFrames(12);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(r->Flying());
  EXPECT_EQ(r->Items[4]->node().WorldPosition(), end->WorldPosition());
  EXPECT_TRUE(r->Playing());  // busy until 1.6 s
  h.Step(1.0f);
  EXPECT_FALSE(r->Playing());
  EXPECT_EQ(granted, 1);
}

// In audit mode a money reward runs its callback inside the call and returns null, so callers must
// accept a null result.
TEST_F(FlyRewardTest, MoneyFliesRedPacketsAndAuditModeGrantsMoneyAtOnce) {
  FlyReward* r = pool->GenerateFlyRed({0, 0, 0}, ERewardType::Money);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Items[0]->sprite, "ui_icon_hb_1");

  sdk->SetInAudit(true);
  int granted = 0;
  EXPECT_EQ(pool->GenerateFlyRed({0, 0, 0}, ERewardType::Money, [&] { ++granted; }), nullptr);
  EXPECT_EQ(granted, 1);
  // Still the one object from the first flight: the audit grant took none from the pool.
  EXPECT_EQ(pool->Rewards().size(), 1u);
  EXPECT_NE(pool->GenerateFlyRed({0, 0, 0}, ERewardType::Gold, [&] { ++granted; }), nullptr);  // gold still flies
  // Unchanged, because gold pays on arrival and no time has passed since the call.
  EXPECT_EQ(granted, 1);
}

TEST_F(FlyRewardTest, RewardsHalfASecondApartUseTwoObjectsAndOneTwoSecondsLaterReusesTheFirst) {
  FlyReward* first = pool->GenerateFlyRed({0, 0, 0}, ERewardType::Gold);
  h.Step(0.5f);
  FlyReward* second = pool->GenerateFlyRed({0, 0, 0}, ERewardType::Gold);
  EXPECT_NE(first, second);
  // The first reward is now 2.0 s old and past its 1.6 s busy time; the second is only 1.5 s old,
  // so just the first can be offered.
  h.Step(1.5f);
  EXPECT_EQ(pool->CheckFlyRed(), first);
  EXPECT_EQ(pool->GenerateFlyRed({0, 0, 0}, ERewardType::Gold), first);
  EXPECT_EQ(pool->Rewards().size(), 2u);
}

TEST_F(FlyRewardTest, FlightLongerThanTheBusyTimeIsNotReusedAndGrantsExactlyOnce) {
  end->localPosition = {0, 3000, 0};  // image 4 lands 0.4 + 2 s after the start
  int granted = 0;
  FlyReward* longOne = pool->GenerateFlyRed({0, 0, 0}, ERewardType::Gold, [&] { ++granted; });
  // Past the 1.6 s busy time but short of the landing at 2.4 s, so only the unfinished flight
  // keeps the object taken.
  h.Step(1.8f);
  EXPECT_TRUE(longOne->Flying());
  EXPECT_TRUE(longOne->Playing());  // still owes its grant: not offered
  EXPECT_EQ(pool->CheckFlyRed(), nullptr);
  int other = 0;
  FlyReward* next = pool->GenerateFlyRed({0, 0, 0}, ERewardType::Gold, [&] { ++other; });
  EXPECT_NE(next, longOne);
  h.Step(0.7f);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(longOne->Playing());
  // The second flight began at 1.8 s and lands at 4.2 s; stepping to 5.5 s also shows that the
  // first does not pay again.
  h.Step(3);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(other, 1);
}

TEST_F(FlyRewardTest, GrantOfAFlightPastItsBusyTimeThatStartsTheNextFlightReusesTheSameObject) {
  end->localPosition = {0, 3000, 0};  // lands 2.4 s after the start, long after the busy time
  FlyReward* next = nullptr;
  FlyReward* longOne = pool->GenerateFlyRed({0, 0, 0}, ERewardType::Gold, [&] {
    next = pool->GenerateFlyRed({0, 0, 0}, ERewardType::Gold);
  });
  h.Step(3.0f);
  EXPECT_EQ(next, longOne);  // free again before its grant ran
  EXPECT_EQ(pool->Rewards().size(), 1u);
  // The second flight began at 2.4 s and needs another 2.4 s, so it is still under way at 3.0 s.
  EXPECT_TRUE(longOne->Flying());
}

// Calls Init directly, since the pool does not offer a reward that is still flying. The first
// flight would take about 3.7 s and is cut off at 2 s.
TEST_F(FlyRewardTest, InitOnARewardStillInFlightPaysThePendingGrantFirst) {
  FlyReward* r = testing_support::MakeFlyReward(*layer);
  int a = 0, b = 0;
  r->Init({0, 0, 0}, {0, 5000, 0}, ERewardType::Gold, [&] { ++a; });
  h.Step(2.0f);
  r->Init({0, 0, 0}, {0, 300, 0}, ERewardType::Gold, [&] { ++b; });
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // The new flight lands after 0.6 s. The count for the replaced one must stay at 1, as its grant
  // was already paid by the second Init.
  h.Step(1.0f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(FlyRewardTest, FewerImagesEndWithTheLastAndNoImagesGrantAtOnce) {
  FlyReward* three = testing_support::MakeFlyReward(*layer, 3);
  int granted = 0;
  three->Init({0, 0, 0}, {0, 150, 0}, ERewardType::Gold, [&] { ++granted; });
  h.Step(0.5f);  // image 2 leaves at 0.2 s and needs 0.1 s
  EXPECT_EQ(granted, 1);
  FlyReward* none = testing_support::MakeFlyReward(*layer, 0);
  none->Init({0, 0, 0}, {0, 150, 0}, ERewardType::Gold, [&] { ++granted; });
  // No step in between: with nothing to fly, Init itself runs the grant.
  EXPECT_EQ(granted, 2);
}

// The grant comes at about 0.47 s, well inside the busy time. As Init pays a pending grant first,
// the running one must no longer count as pending when it calls Init again, or it would be paid
// twice.
TEST_F(FlyRewardTest, AGrantThatStartsTheNextFlightOnTheSameObjectRunsBoth) {
  FlyReward* r = testing_support::MakeFlyReward(*layer);
  int a = 0, b = 0;
  r->Init({0, 0, 0}, {0, 100, 0}, ERewardType::Gold, [&] {
    ++a;
    r->Init({0, 0, 0}, {0, 100, 0}, ERewardType::Gold, [&] { ++b; });
  });
  h.Step(2.0f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

}  // namespace
