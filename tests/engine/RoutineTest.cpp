/*
 * Tests coroutine routines run by a scene. A routine runs at once up to its first wait, is then
 * resumed by Step() after the components' Update, and ends by finishing, throwing, being stopped,
 * or losing its node or scene. The small coroutines at the top supply the behaviour; the tests
 * start them, step frames and read the journal and the counters. Those are passed by pointer and
 * must outlive the routine, since a suspended frame keeps using them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/Tween.h"
#include "tests/engine/EngineFixture.h"

using engine_test::EngineTest;
using engine_test::Journal;
using engine_test::Recorder;

namespace {

// Counts live instances so tests can see that a stopped routine's frame (and its locals) is freed.
struct FrameGuard {
  int* alive;
  explicit FrameGuard(int* a) : alive(a) { ++*alive; }
  ~FrameGuard() { --*alive; }
};

// Parameters are copied into the coroutine frame, so wait stays valid while suspended; a reference
// to the caller's temporary would not.
eng::Routine WaitThen(std::function<eng::Routine()> wait, bool* done) {
  co_await wait();
  *done = true;
}

eng::Routine WaitSeconds(float s) { co_await eng::Seconds(s); }
eng::Routine WaitRealtime(float s) { co_await eng::SecondsRealtime(s); }
eng::Routine WaitNextFrame() { co_await eng::NextFrame(); }

// The guard is a local of the coroutine, so it is released when the routine finishes or when its
// suspended frame is destroyed.
eng::Routine Steps3(Journal* j, int* alive, std::string tag) {
  FrameGuard g(alive);
  j->push_back(tag + ":1");
  co_await eng::NextFrame();
  j->push_back(tag + ":2");
  co_await eng::NextFrame();
  j->push_back(tag + ":3");
}

// The first tick comes at the start and one more with each resumption, so n frames give n + 1
// ticks. It has no end of its own: alive falls only when the frame is destroyed from outside.
eng::Routine Forever(int* alive, int* ticks) {
  FrameGuard g(alive);
  for (;;) {
    ++*ticks;
    co_await eng::NextFrame();
  }
}

eng::Routine Child(Journal* j) {
  j->push_back("child:start");
  co_await eng::NextFrame();
  j->push_back("child:end");
}

eng::Routine Failing(Journal* j) {
  j->push_back("failing:start");
  co_await eng::NextFrame();
  throw std::runtime_error("egg broke");
}

// The child's exception comes out of co_await in the parent. The last child is awaited after the
// try block, because co_await is not allowed inside a catch handler.
eng::Routine Parent(Journal* j, bool failChild) {
  j->push_back("parent:start");
  co_await Child(j);
  j->push_back("parent:after-child");
  if (failChild) {
    try {
      co_await Failing(j);
    } catch (const std::exception& e) {
      j->push_back(std::string("parent:caught:") + e.what());
    }
  }
  co_await Child(j);
  j->push_back("parent:end");
}

eng::Routine AwaitHandle(eng::RoutineHandle other, Journal* j) {
  co_await other;
  j->push_back("waiter:resumed");
}

eng::Routine UntilFlag(const bool* flag, Journal* j) {
  co_await eng::Until([flag] { return *flag; });
  j->push_back("until:resumed");
}

// Hiding the node stops the routine while its code is still running. The frame must therefore
// survive until the next co_await, where it is dropped instead of resumed.
eng::Routine StopsItself(eng::Component* self, Journal* j) {
  j->push_back("self:start");
  co_await eng::NextFrame();
  self->node().SetActive(false);  // stops this very routine while it runs
  j->push_back("self:after-hide");
  co_await eng::NextFrame();
  j->push_back("self:never");
}

// Here the error arises in the predicate, not in the routine's own body, and it must still be
// charged to this routine.
eng::Routine PredicateThrows() {
  co_await eng::Until([]() -> bool { throw std::runtime_error("no pen"); });
}

eng::Routine Throws() {
  co_await eng::NextFrame();
  throw std::runtime_error("bad step");
}

}  // namespace

using RoutineTest = EngineTest;

// Frames stepped (at dt) until a routine started before the first step gets past its wait.
TEST_F(RoutineTest, WaitsResumeInTheExpectedFrame) {
  // The expected frames are the duration over the scaled step: 1.3 * 60 = 78, or 1 / (0.5 / 60) =
  // 120 at half speed. With a scale of 0 only the real-time wait can still end.
  struct Case {
    const char* what;
    std::function<eng::Routine()> wait;
    float dt, timeScale;
    int frames;
  };
  const Case cases[] = {
      {"1.3 s at 60 fps", [] { return WaitSeconds(1.3f); }, 1.f / 60, 1, 78},
      {"1 s at 30 fps", [] { return WaitSeconds(1.f); }, 1.f / 30, 1, 30},
      {"zero seconds is one frame", [] { return WaitSeconds(0); }, 1.f / 60, 1, 1},
      {"negative seconds is one frame", [] { return WaitSeconds(-2); }, 1.f / 60, 1, 1},
      {"next frame", [] { return WaitNextFrame(); }, 1.f / 60, 1, 1},
      {"game time at half speed", [] { return WaitSeconds(1.f); }, 1.f / 60, 0.5f, 120},
      {"real time ignores the scale", [] { return WaitRealtime(1.f); }, 1.f / 60, 0, 60},
      {"one big frame covers a long wait", [] { return WaitSeconds(5.f); }, 10.f, 1, 1},
  };
  for (const Case& c : cases) {
    eng::Time::SetTimeScale(c.timeScale);
    bool done = false;
    eng::RoutineHandle h = scene.StartRoutine(WaitThen(c.wait, &done));
    int frames = 0;
    // The cap turns a wait that never ends into a failed comparison instead of a hang.
    while (!done && frames < 1000) {
      scene.Step(c.dt);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_FALSE(h.IsRunning()) << c.what;
  }
}

TEST_F(RoutineTest, AWaitStartedInsideAFrameCountsFromTheNextFrame) {
  bool done = false;
  int64_t resumedIn = 0;
  Recorder* r = Add(nullptr, "r");
  r->onStart = [&](Recorder& self) { self.StartRoutine(WaitThen([] { return WaitSeconds(1.3f); }, &done)); };
  r->onUpdate = [&](Recorder&) {
    // The second condition keeps the first frame in which the flag was seen.
    if (done && !resumedIn) resumedIn = eng::Time::frameCount();
  };
  Steps(100);
  EXPECT_EQ(resumedIn, 1 + 78 + 1);  // started in frame 1, resumes in frame 79 after Update, seen in 80
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOneStepPerFrameAfterUpdate) {
  int alive = 0;
  Recorder* r = Add(nullptr, "r");
  r->StartRoutine(Steps3(&journal, &alive, "s"));
  EXPECT_EQ(journal.back(), "s:1");
  journal.clear();
  Steps(1);
  // s:1 was written before the node had even started; s:2 follows the node's own Update.
  EXPECT_EQ(journal, (Journal{"start:r", "update:r", "s:2"}));
  Steps(1);
  EXPECT_EQ(journal.back(), "s:3");
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndAndPassesItsErrorOn) {
  scene.StartRoutine(Parent(&journal, true));
  // The parent passes three NextFrame waits in all, two in Child and one in Failing, so four steps
  // are enough.
  Steps(4);
  EXPECT_EQ(journal, (Journal{"parent:start", "child:start", "child:end", "parent:after-child", "failing:start",
                              "parent:caught:egg broke", "child:start", "child:end", "parent:end"}));
}

TEST_F(RoutineTest, WaitingOnAHandleOrAPredicate) {
  int alive = 0, ticks = 0;
  eng::RoutineHandle loop = scene.StartRoutine(Forever(&alive, &ticks), "loop");
  scene.StartRoutine(AwaitHandle(loop, &journal));
  bool flag = false;
  scene.StartRoutine(UntilFlag(&flag, &journal));
  Steps(5);
  EXPECT_TRUE(journal.empty());
  flag = true;
  scene.StopRoutine("loop");
  // Stopping takes effect at once: the frame is already freed before any further step. The waiter,
  // however, resumes only in the next frame.
  EXPECT_FALSE(loop.IsRunning());
  EXPECT_EQ(alive, 0);
  Steps(1);
  EXPECT_EQ(journal, (Journal{"waiter:resumed", "until:resumed"}));
  // A finished handle does not hold anyone up.
  scene.StartRoutine(AwaitHandle(loop, &journal));
  // The handle has already ended, so co_await passes without suspending and the entry is there
  // with no step in between.
  EXPECT_EQ(journal.back(), "waiter:resumed");
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
  int alive = 0, ticksA = 0, ticksB = 0, ticksC = 0;
  Recorder* r = Add(nullptr, "r");
  r->StartRoutine(Forever(&alive, &ticksA), "ShowTips");
  r->StartRoutine(Forever(&alive, &ticksB), "Other");
  Recorder* other = Add(nullptr, "o");
  other->StartRoutine(Forever(&alive, &ticksC), "ShowTips");
  Steps(2);
  // Names are matched per component, so the routine of the same name on the other node keeps
  // running.
  r->StopRoutine("ShowTips");
  r->StopRoutine("");  // matches nothing
  EXPECT_EQ(alive, 2);
  Steps(2);
  // One tick at the start and two from the first steps; the other routines get two more and reach
  // 5.
  EXPECT_EQ(ticksA, 3);
  EXPECT_EQ(ticksB, 5);
  EXPECT_EQ(ticksC, 5);
  r->StopAllRoutines();
  EXPECT_EQ(alive, 1);
}

TEST_F(RoutineTest, HidingTheNodeStopsItsRoutinesForGood) {
  int alive = 0, ticks = 0;
  Recorder* parent = Add(nullptr, "parent");
  Recorder* r = Add(&parent->node(), "r");
  r->StartRoutine(Forever(&alive, &ticks));
  Steps(2);
  parent->node().SetActive(false);  // inactive in the hierarchy through its parent
  EXPECT_EQ(alive, 0);
  parent->node().SetActive(true);
  Steps(3);
  // 1 + 2 ticks from before the node was hidden; the three steps after showing it again add none.
  EXPECT_EQ(ticks, 3);
  // A hidden node cannot start routines.
  r->node().SetActive(false);
  EXPECT_FALSE(r->StartRoutine(Forever(&alive, &ticks)).IsRunning());
  // The routine was started without a name, hence the two spaces in the message.
  EXPECT_TRUE(log.ExpectError("Routine  could not start because the node r is inactive"));
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnNodeEndsSafely) {
  Recorder* r = Add(nullptr, "r");
  r->StartRoutine(StopsItself(r, &journal));
  Steps(3);
  // The journal also holds the recorder's own entries, so only those of the routine are compared.
  EXPECT_EQ(Only("self:"), (Journal{"self:start", "self:after-hide"}));
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheNodeWhileSuspendedFreesTheFrame) {
  int alive = 0, ticks = 0;
  Recorder* r = Add(nullptr, "r");
  r->StartRoutine(Forever(&alive, &ticks));
  Steps(1);
  scene.Destroy(&r->node());
  Steps(1);  // marked: does not resume, then goes at the end of the frame
  // One tick at the start and one in the first step; the step after Destroy adds none.
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheSceneWhileSuspendedFreesEveryFrame) {
  int alive = 0, ticks = 0;
  {
    eng::Scene other("other");
    other.MakeCurrent();
    auto* r = other.CreateRoot("r")->AddComponent<Recorder>(&journal, "r");
    r->StartRoutine(Forever(&alive, &ticks));
    // One routine belongs to a component and one to the scene itself; both must be freed with the
    // scene.
    other.StartRoutine(Forever(&alive, &ticks));
    other.Step(0.1f);
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, ComponentOutlivingTheSceneThatRanItsRoutines) {
  int alive = 0, ticks = 0;
  eng::Node loose("loose");
  auto* r = loose.AddComponent<Recorder>(&journal, "loose");
  // Two cases when the scene dies: r still has a routine suspended in it, while the only routine
  // of quick has already ended.
  auto* quick = loose.AddComponent<Recorder>(&journal, "quick");
  {
    eng::Scene other("other");
    other.MakeCurrent();
    r->StartRoutine(Forever(&alive, &ticks));
    quick->StartRoutine(WaitNextFrame());
    other.Step(1);  // quick's only routine ends here
  }
  EXPECT_EQ(alive, 0);
  quick->StopAllRoutines();  // the scene that ran it is gone: nothing to stop, nothing to touch
  scene.MakeCurrent();
  r->StartRoutine(Forever(&alive, &ticks));  // binds to the scene that is current now
  EXPECT_EQ(scene.RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, RoutinesAndTweensRunInTheirNodesSceneWhicheverIsCurrent) {
  int alive = 0, ticks = 0;
  Recorder* r = Add(nullptr, "r");
  eng::Scene other("other");
  other.MakeCurrent();
  r->StartRoutine(Forever(&alive, &ticks));
  eng::Tween::LocalMove(r->node(), {5, 0, 0}, 0.1f);
  // Stepping the current scene moves neither the routine nor the tween, since both belong to the
  // scene of r's node.
  other.Step(1);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(scene.RunningRoutineCount(), 1u);
  EXPECT_EQ(scene.ActiveTweenCount(), 1u);
  scene.Step(1);
  EXPECT_EQ(ticks, 2);
  // One step of a second covers the whole 0.1 s tween, so it lands exactly on its target.
  EXPECT_EQ(r->node().localPosition, (eng::Vec3{5, 0, 0}));
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutine) {
  int alive = 0, ticks = 0;
  Recorder* r = Add(nullptr, "r");
  r->StartRoutine(Throws(), "Hatch");
  scene.StartRoutine(Forever(&alive, &ticks));
  scene.StartRoutine(PredicateThrows(), "Wait");
  Steps(3);
  // The start and three steps: the two failures did not cost the healthy routine a frame.
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(log.ExpectError("Routine Hatch of r failed: bad step"));
  // A routine started on the scene is reported under the scene's name, one started on a component
  // under its node's name.
  EXPECT_TRUE(log.ExpectError("Routine Wait of test failed: no pen"));
  EXPECT_EQ(scene.RunningRoutineCount(), 1u);
  scene.StopAllRoutines();
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, DelayCallRunsOnceAfterGameTime) {
  int calls = 0;
  scene.DelayCall(0.5f, [&] { ++calls; });
  // 0.5 s is 30 frames at 60 per second, so the call is due in the 30th and not in the 29th.
  Steps(29);
  EXPECT_EQ(calls, 0);
  Steps(1);
  EXPECT_EQ(calls, 1);
  Steps(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, NoSceneNoRoutine) {
  eng::Scene::SetCurrent(nullptr);
  eng::Node loose("loose");
  auto* r = loose.AddComponent<Recorder>(&journal, "loose");
  int alive = 0, ticks = 0;
  // The refused start still returns a handle that can be queried, and the coroutine's frame is not
  // left behind.
  EXPECT_FALSE(r->StartRoutine(Forever(&alive, &ticks), "Tick").IsRunning());
  EXPECT_TRUE(log.ExpectError("Routine Tick could not start: there is no scene to run it"));
  EXPECT_EQ(alive, 0);
}
