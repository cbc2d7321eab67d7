/*
 * Drives tweens through a scene in fixed frames and checks the values they write, when they
 * complete and how they end early. A static factory registers a tween with the current scene and
 * returns a handle, on which easing, time mode and completion callback are chained. Steps then
 * advances the frames, so nothing moves until it is called. Durations and frame lengths are mostly
 * quarters and halves, which floats hold exactly, and this lets many checks compare without a
 * tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Tween.h"
#include "tests/engine/EngineFixture.h"

using engine_test::EngineTest;

namespace {
// The tolerance is for world positions, which pass through the parent's transform and may pick up
// rounding.
void ExpectNear(eng::Vec3 a, eng::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}
}  // namespace

using TweenTest = EngineTest;

TEST_F(TweenTest, NodeTweensReachTheirTargetExactlyAndCompleteOnce) {
  enum class Kind { Move, LocalMove, Scale };
  struct Case {
    const char* what;
    Kind kind;
    eng::Vec3 target;
    eng::Vec3 halfway;  // what the tweened property reads after half the time
  };
  // The node sits at local (10, 0) under a parent at (100, 100) scaled by 2: world (120, 100).
  const Case cases[] = {
      {"world move", Kind::Move, {220, 300, 0}, {170, 200, 0}},
      {"local move", Kind::LocalMove, {-10, 40, 0}, {0, 20, 0}},
      {"scale", Kind::Scale, {3, 0.5f, 1}, {2, 0.75f, 1}},
  };
  // Without an ease the progress is linear. Halfway from world (120, 100) to (220, 300) is (170,
  // 200), from local (10, 0) to (-10, 40) it is (0, 20), and from scale (1, 1) to (3, 0.5) it is
  // (2, 0.75).
  for (const Case& c : cases) {
    eng::Node* parent = scene.CreateRoot("parent");
    parent->localPosition = {100, 100, 0};
    parent->localScale = {2, 2, 1};
    eng::Node* n = parent->CreateChild("n");
    n->localPosition = {10, 0, 0};
    int completions = 0;
    eng::Tween t = c.kind == Kind::Move        ? eng::Tween::Move(*n, c.target, 1)
                   : c.kind == Kind::LocalMove ? eng::Tween::LocalMove(*n, c.target, 1)
                                               : eng::Tween::Scale(*n, c.target, 1);
    t.OnComplete([&] { ++completions; });
    auto read = [&] {
      return c.kind == Kind::Move ? n->WorldPosition() : c.kind == Kind::LocalMove ? n->localPosition : n->localScale;
    };
    Steps(2, 0.25f);
    ExpectNear(read(), c.halfway, c.what);
    EXPECT_EQ(completions, 0) << c.what;
    Steps(2, 0.25f);
    // The world target has to be converted to the parent's space, here (220 - 100) / 2 = 60 and
    // (300 - 100) / 2 = 100, so it is compared with a tolerance. Local values must land on the
    // target exactly.
    if (c.kind == Kind::Move) {
      ExpectNear(read(), c.target, c.what);
    } else {
      EXPECT_EQ(read(), c.target) << c.what;
    }
    EXPECT_EQ(completions, 1) << c.what;
    EXPECT_FALSE(t.IsActive()) << c.what;
    Steps(2, 0.25f);
    EXPECT_EQ(completions, 1) << c.what;
    // Destroy only marks the node, and the flush removes it, so the next case starts without
    // leftovers.
    scene.Destroy(parent);
    scene.FlushDestroyed();
  }
}

TEST_F(TweenTest, ValueTweenCallsBackEachFrameEndingAtOneThenCompletes) {
  std::vector<float> seen;
  eng::Tween::Value(1, [&](float v) { seen.push_back(v); }).OnComplete([&] { seen.push_back(-1); });
  Steps(6, 0.25f);
  // Four frames of 0.25 fill the second and the last two add nothing. The -1 lies outside the 0 to
  // 1 range, so it marks completion and shows that it follows the final value.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, -1}));

  seen.clear();
  eng::Tween::Value(1, [&](float v) { seen.push_back(v); }).SetEase(eng::Ease::InQuad);
  Steps(2, 0.5f);
  // InQuad squares the progress: 0.5 gives 0.25 and 1 stays 1.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.f}));

  seen.clear();
  eng::Tween::Value(0, [&](float v) { seen.push_back(v); });  // no duration: one step at 1
  Steps(2, 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{1.f}));
}

TEST_F(TweenTest, GameTimeScaleSlowsTweensUnlessUnscaled) {
  std::vector<float> scaled, unscaled;
  eng::Time::SetTimeScale(0.5f);
  eng::Tween::Value(1, [&](float v) { scaled.push_back(v); });
  eng::Tween::Value(1, [&](float v) { unscaled.push_back(v); }).SetUnscaled();
  Steps(2, 0.5f);
  // At half speed a frame of 0.5 s advances the scaled tween by 0.25, while the unscaled one takes
  // the full 0.5.
  EXPECT_EQ(scaled, (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(unscaled, (std::vector<float>{0.5f, 1.f}));
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
  eng::Node* a = scene.CreateRoot("a");
  eng::Node* b = scene.CreateRoot("b");
  int doneA = 0, doneB = 0;
  eng::Tween ta = eng::Tween::LocalMove(*a, {100, 0, 0}, 1).OnComplete([&] { ++doneA; });
  eng::Tween tb = eng::Tween::LocalMove(*b, {100, 0, 0}, 1).OnComplete([&] { ++doneB; });
  Steps(1, 0.5f);
  // A plain Kill leaves the node where it is, at 50, and skips the callback. Kill(true) jumps to
  // the target and runs it. The frames afterwards show that neither tween goes on.
  ta.Kill();
  tb.Kill(true);
  Steps(2, 0.5f);
  EXPECT_EQ(a->localPosition, (eng::Vec3{50, 0, 0}));
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(b->localPosition, (eng::Vec3{100, 0, 0}));
  EXPECT_EQ(doneB, 1);

  eng::Tween::Scale(*a, {2, 2, 2}, 1).OnComplete([&] { ++doneA; });
  // No frame has run since the tween started, yet completing it still sets the full target. doneA
  // was 0 until here, so the single count belongs to this tween.
  eng::Tween::KillAll(*a, true);
  EXPECT_EQ(a->localScale, (eng::Vec3{2, 2, 2}));
  EXPECT_EQ(doneA, 1);
  EXPECT_EQ(scene.ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, TweensOfADestroyedNodeAreDroppedWithoutCompleting) {
  eng::Node* coin = scene.CreateRoot("coin");
  eng::Node* owner = scene.CreateRoot("owner");
  int done = 0, steps = 0;
  eng::Tween move = eng::Tween::Move(*coin, {0, 500, 0}, 1).OnComplete([&] { ++done; });
  eng::Tween::Value(
      1, [&](float) { ++steps; }, owner)
      .OnComplete([&] { ++done; });
  Steps(1, 0.25f);
  // Detaching hands over ownership and the reset deletes the node at once, so its tween must not
  // touch it in the next frame.
  scene.DetachRoot(coin).reset();  // gone at once
  scene.Destroy(owner);            // gone at the end of the next frame
  Steps(4, 0.25f);
  EXPECT_EQ(done, 0);
  // One step ran before the destruction and one more in the following frame, because the owner
  // lives until that frame ends.
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(move.IsActive());
  move.Kill(true);  // harmless on a dead node
  EXPECT_EQ(done, 0);
  EXPECT_EQ(scene.ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, OnCompleteCanChainTheNextTween) {
  eng::Node* n = scene.CreateRoot("n");
  bool back = false;
  eng::Tween::LocalMove(*n, {10, 0, 0}, 0.5f).OnComplete([&] {
    eng::Tween::LocalMove(*n, {0, 0, 0}, 0.5f).OnComplete([&] { back = true; });
  });
  Steps(1, 0.5f);
  // The chained tween starts inside this frame but does not advance in it, otherwise the position
  // would already be below 10.
  EXPECT_EQ(n->localPosition, (eng::Vec3{10, 0, 0}));
  Steps(1, 0.5f);
  EXPECT_TRUE(back);
  EXPECT_EQ(n->localPosition, (eng::Vec3{0, 0, 0}));
}

TEST_F(TweenTest, AnErrorInACallbackEndsThatTween) {
  int calls = 0;
  eng::Tween t = eng::Tween::Value(1, [&](float) {
    ++calls;
    throw std::runtime_error("no bar");
  });
  Steps(3, 0.25f);
  // The exception does not escape from Steps; it is logged and the tween ends, so the two later
  // frames make no further call.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.ExpectError("Tween of test failed: no bar"));
}

TEST_F(TweenTest, NoSceneNoTween) {
  eng::Scene::SetCurrent(nullptr);
  eng::Node n("n");
  // Without a scene the returned handle is inactive but still usable, so chained calls need no
  // check.
  eng::Tween t = eng::Tween::LocalMove(n, {1, 1, 1}, 1).OnComplete([] {});
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.ExpectError("Tween could not start: there is no scene to run it"));
}
