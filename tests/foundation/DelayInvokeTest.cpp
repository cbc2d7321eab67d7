/*
 * Checks that an action given to Utils::DelayInvoke runs once, after a delay in scaled game time,
 * and not at all if its node is deactivated first. The tests step the scene by hand, so no real
 * waiting is involved.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/Utils.h"
#include "tests/support/LogCapture.h"

namespace {
struct Screen : eng::Component {};

class DelayInvokeTest : public ::testing::Test {
 protected:
  DelayInvokeTest() {
    // The time scale is global, so it is reset before and after each test.
    eng::Time::Reset();
    scene.MakeCurrent();
    screen = scene.CreateRoot("screen")->AddComponent<Screen>();
  }
  ~DelayInvokeTest() override { eng::Time::Reset(); }
  void Steps(int n, float dt) {
    for (int i = 0; i < n; ++i) scene.Step(dt);
  }

  // Declared before the scene and so destroyed after it, which keeps the capture alive while the
  // scene is torn down.
  testing_support::LogCapture log;
  eng::Scene scene{"test"};
  Screen* screen = nullptr;
};
}  // namespace

TEST_F(DelayInvokeTest, RunsOnceAfterTheDelayOfGameTime) {
  int calls = 0;
  screen->StartRoutine(Utils::DelayInvoke([&calls] { ++calls; }, 1.0f));
  Steps(59, 1.f / 60);
  EXPECT_EQ(calls, 0);
  Steps(2, 1.f / 60);
  EXPECT_EQ(calls, 1);
  Steps(120, 1.f / 60);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayInvokeTest, FollowsTheTimeScaleAndStopsWithItsScreen) {
  int calls = 0;
  eng::Time::SetTimeScale(0.5f);
  screen->StartRoutine(Utils::DelayInvoke([&calls] { ++calls; }, 1.0f));
  Steps(90, 1.f / 60);  // 1.5 s of real time is 0.75 s of game time
  EXPECT_EQ(calls, 0);
  // 130 steps at half speed make about 1.08 s of game time.
  Steps(40, 1.f / 60);
  EXPECT_EQ(calls, 1);

  screen->StartRoutine(Utils::DelayInvoke([&calls] { ++calls; }, 0.5f));
  screen->node().SetActive(false);  // hiding the screen stops its routines
  Steps(200, 1.f / 60);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayInvokeTest, EmptyActionJustEnds) {
  auto handle = screen->StartRoutine(Utils::DelayInvoke({}, 0.1f));
  EXPECT_TRUE(handle.IsRunning());
  Steps(10, 1.f / 60);
  EXPECT_FALSE(handle.IsRunning());
}
