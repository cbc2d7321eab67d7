/*
 * Drives Timer by hand through Update, checking its state, remaining time and handler calls. A
 * started timer counts down and fires once on running out, then ignores updates until Start arms
 * it again.
 */
#include "foundation/Timer.h"

#include <gtest/gtest.h>

TEST(Timer, BigStepFiresOnceAndStops) {
  Timer timer;
  int fired = 0;
  EXPECT_EQ(timer.state(), Timer::State::Init);
  timer.Update(10);  // not started: nothing happens
  EXPECT_EQ(timer.state(), Timer::State::Init);

  timer.Start(1.5f, [&] { ++fired; });
  EXPECT_EQ(timer.state(), Timer::State::Update);
  timer.Update(0.5f);
  EXPECT_FLOAT_EQ(timer.time(), 1.0f);
  EXPECT_EQ(fired, 0);
  // Overshooting by 4 s neither fires again nor leaves a negative time.
  timer.Update(5);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer.state(), Timer::State::Over);
  EXPECT_EQ(timer.time(), 0);
  timer.Update(5);
  EXPECT_EQ(fired, 1);

  timer.Start(1, [&] { fired += 10; });  // re-armed with a new handler
  timer.Update(1);                       // exactly used up counts as done
  EXPECT_EQ(fired, 11);
}

TEST(Timer, ResetDisarmsAndEmptyHandlerIsFine) {
  Timer timer;
  int fired = 0;
  timer.Start(1, [&] { ++fired; });
  timer.Reset();
  EXPECT_EQ(timer.state(), Timer::State::Init);
  EXPECT_EQ(timer.time(), 0);
  timer.Update(2);
  EXPECT_EQ(fired, 0);

  timer.Start(1, {});
  timer.Update(2);
  EXPECT_EQ(timer.state(), Timer::State::Over);
}

TEST(Timer, HandlerMayRestartItsTimer) {
  Timer timer;
  int fired = 0;
  // Captures itself by reference, so it must outlive the updates that may call it.
  std::function<void()> again = [&] {
    if (++fired < 3) timer.Start(1, again);
  };
  timer.Start(1, again);
  // The handler restarts the timer from inside Update, so Update must not overwrite that new state
  // after the call, or firing would stop at one.
  for (int i = 0; i < 10; ++i) timer.Update(1);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(timer.state(), Timer::State::Over);
}
