/*
 * Steps a scene frame by frame and checks which calls its components get, and in what order.
 * Recorder components write entries such as "update:a" to a shared journal; a test builds a tree
 * with Add, advances it with Steps and compares the journal, or the entries Only picks by prefix,
 * with the expected list. Adding a recorder already writes entries, so tests clear the journal
 * once their set-up is done when those would get in the way. Callbacks hung on onUpdate and
 * onStart change the tree from inside a frame. Errors provoked on purpose are looked up in the log
 * with ExpectError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/widgets/Image.h"
#include "tests/engine/EngineFixture.h"

using engine_test::EngineTest;
using engine_test::Journal;
using engine_test::Recorder;

namespace {
// Suspends before it writes, so the entry shows where in a frame waiting routines are resumed, not
// where the routine was started. It holds the journal by pointer, so the journal must outlive it.
eng::Routine Note(Journal* j) {
  co_await eng::NextFrame();
  j->push_back("routine");
}
}  // namespace

using SceneTest = EngineTest;

TEST_F(SceneTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
  Recorder* a = Add(nullptr, "a");
  Recorder* doomed = Add(nullptr, "doomed");
  Steps(1);  // both started
  journal.clear();

  eng::Native::Current().SetReceiver(
      [&](const std::string& m, const std::string&) { journal.push_back("native:" + m); });
  // Held back until the frame runs: "native:onAd" is expected after "awake:late", which is written
  // further down.
  eng::Native::Current().Post("onAd", "1");
  scene.SetPointerHandler([&](const eng::PointerEvent&) { journal.push_back("pointer"); });
  scene.QueuePointer({eng::PointerEvent::Type::Down, {0, 0}});
  a->StartRoutine(Note(&journal));
  eng::Tween::Value(1, [&](float) { journal.push_back("tween"); });
  // Only marks the node: it gets no update in the coming frame, and its disable and destroy
  // entries close that frame.
  scene.Destroy(&doomed->node());
  Add(nullptr, "late");  // added between frames: starts in the coming frame

  Steps(1);
  // The first two entries come from Add itself, before the step. The frame then goes through
  // native messages, pointer events, starts, updates, routines, tweens and destruction.
  EXPECT_EQ(journal, (Journal{"awake:late", "enable:late", "native:onAd", "pointer", "start:late", "update:a",
                              "update:late", "routine", "tween", "disable:doomed", "destroy:doomed"}));
}

TEST_F(SceneTest, UpdatesRunDepthFirstInSiblingOrderAndSkipHiddenSubtrees) {
  Recorder* a = Add(nullptr, "a");
  Recorder* a1 = Add(&a->node(), "a1");
  Add(&a1->node(), "a1x");
  // Added after the child a1x, yet expected before it: a node's components are all updated before
  // its children.
  a1->node().AddComponent<Recorder>(&journal, "a1second");
  Add(&a->node(), "a2");
  Recorder* hidden = Add(&a->node(), "hidden");
  Add(&hidden->node(), "underHidden");
  // Only the parent is switched off; underHidden stays active itself and is skipped because of its
  // ancestor.
  hidden->node().SetActive(false);
  Add(nullptr, "b");
  journal.clear();

  Steps(1);
  EXPECT_EQ(Only("update:"),
            (Journal{"update:a", "update:a1", "update:a1second", "update:a1x", "update:a2", "update:b"}));
}

TEST_F(SceneTest, StartRunsOnceBeforeTheFirstUpdateOnlyWhileActive) {
  Recorder* r = Add(nullptr, "r");
  r->node().SetActive(false);
  Steps(3);
  EXPECT_EQ(r->starts, 0);
  r->node().SetActive(true);
  Steps(3);
  r->node().SetActive(false);
  r->node().SetActive(true);
  Steps(1);
  EXPECT_EQ(r->starts, 1);
  // Three frames after it was first shown and one after the toggle; the three frames spent hidden
  // count for nothing.
  EXPECT_EQ(r->updates, 4);
  EXPECT_EQ(Only("start:").size(), 1u);
  EXPECT_LT(std::find(journal.begin(), journal.end(), "start:r"),
            std::find(journal.begin(), journal.end(), "update:r"));
}

TEST_F(SceneTest, NodesAddedDuringAFrameStartInTheNextFrame) {
  Recorder* spawner = Add(nullptr, "spawner");
  Recorder* child = nullptr;
  spawner->onUpdate = [&](Recorder& self) {
    if (!child) child = Add(&self.node(), "child");
  };
  // Starts come before updates in a frame, so a node added here could still be reached by the same
  // frame's walk. The single "update:spawner" below shows that it is not.
  spawner->onStart = [&](Recorder& self) { Add(&self.node(), "fromStart"); };
  Steps(1);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->starts, 0);
  EXPECT_EQ(child->updates, 0);
  EXPECT_EQ(Only("update:"), (Journal{"update:spawner"}));
  Steps(1);
  EXPECT_EQ(child->starts, 1);
  EXPECT_EQ(child->updates, 1);
}

TEST_F(SceneTest, DestroyDuringTheWalkIsDeferredToTheEndOfTheFrame) {
  Recorder* killer = Add(nullptr, "killer");
  Recorder* victim = Add(nullptr, "victim");
  Add(&victim->node(), "victimChild");
  Steps(1);
  journal.clear();
  // The killer is the earlier root, so the victim is marked before the walk reaches it and its
  // update is left out of the journal.
  killer->onUpdate = [&](Recorder&) {
    scene.Destroy(&victim->node());
    scene.Destroy(&victim->node());                                            // twice is harmless
    EXPECT_EQ(scene.FindByPath("victim/victimChild")->name(), "victimChild");  // still there this frame
  };
  Steps(1);
  EXPECT_EQ(scene.FindByPath("victim"), nullptr);
  // One disable and destroy pair per node although Destroy was called twice, and the parent's pair
  // comes before the child's.
  EXPECT_EQ(journal, (Journal{"update:killer", "disable:victim", "destroy:victim", "disable:victimChild",
                              "destroy:victimChild"}));
}

TEST_F(SceneTest, NodeDroppedOutrightDuringTheWalkIsNotCalled) {
  // Detaching and dropping a node destroys it at once; the walk must not call into freed memory.
  Recorder* dropper = Add(nullptr, "dropper");
  Recorder* gone = Add(nullptr, "gone");
  Steps(1);
  journal.clear();
  dropper->onUpdate = [&](Recorder&) {
    if (gone) {
      // DetachRoot hands the node over to the caller, and reset() destroys it right here, while
      // the walk still has it ahead.
      scene.DetachRoot(&gone->node()).reset();
      // The recorder died with its node; clearing the pointer keeps a later update from using it.
      gone = nullptr;
    }
  };
  Steps(1);
  EXPECT_EQ(journal, (Journal{"update:dropper", "disable:gone", "destroy:gone"}));
}

TEST_F(SceneTest, HidingANodeMidFrameSkipsItsUpdateAndPairsEnableWithDisable) {
  Recorder* hider = Add(nullptr, "hider");
  Recorder* target = Add(nullptr, "target");
  Steps(1);
  journal.clear();
  // Takes effect at once: the disable entry falls inside the hider's update, and the target's own
  // update in this frame is dropped.
  hider->onUpdate = [&](Recorder&) { target->node().SetActive(false); };
  Steps(1);
  EXPECT_EQ(journal, (Journal{"update:hider", "disable:target"}));

  // Moving a node under an inactive parent disables it; moving it back enables it.
  hider->onUpdate = nullptr;
  target->node().SetActive(true);
  eng::Node* shelf = scene.CreateRoot("shelf");
  shelf->SetActive(false);
  journal.clear();
  hider->node().SetParent(shelf);
  EXPECT_EQ(journal, (Journal{"disable:hider"}));
  // Goes straight from the hidden shelf to an active parent, so exactly one enable answers the
  // earlier disable.
  hider->node().SetParent(&target->node());
  EXPECT_EQ(journal, (Journal{"disable:hider", "enable:hider"}));
  EXPECT_EQ(scene.FindByPath("target/hider"), &hider->node());
  // There were three roots: hider, target and shelf. The hider is now a child of target, which
  // leaves two.
  EXPECT_EQ(scene.roots().size(), 2u);
}

TEST_F(SceneTest, MovingANodeUnderItsOwnDescendantIsRefused) {
  Recorder* top = Add(nullptr, "top");
  Recorder* below = Add(&top->node(), "below");
  // Carrying this out would close a loop of two nodes that no root leads to; the tree must stay as
  // it was.
  top->node().SetParent(&below->node());
  EXPECT_TRUE(log.ExpectError("Node top cannot be moved under below, which is inside it"));
  EXPECT_EQ(scene.FindByPath("top/below"), &below->node());
}

TEST_F(SceneTest, NodeDestroyGoesThroughItsScene) {
  Recorder* r = Add(nullptr, "r");
  Recorder* c = Add(&r->node(), "c");
  // Marks the node just as Scene::Destroy does: it can still be found by path until the frame
  // ends.
  c->node().Destroy();
  EXPECT_NE(scene.FindByPath("r/c"), nullptr);
  EXPECT_TRUE(c->node().pendingDestroy());
  Steps(1);
  EXPECT_EQ(scene.FindByPath("r/c"), nullptr);
  EXPECT_EQ(Only("update:"), (Journal{"update:r"}));  // a marked node is not updated any more
  r->node().Destroy();
  // Carries out the pending destruction without running a frame.
  scene.FlushDestroyed();
  EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneTest, FindByPath) {
  eng::Node* ui = scene.CreateRoot("Canvas");
  ui->CreateChild("Main")->CreateChild("GoldText");
  scene.CreateRoot("Farm");
  // The path begins with a root's name. `found` is the name of the node expected at its end, or
  // null where nothing may be found, as for an empty path or a trailing slash.
  struct Case {
    const char* path;
    const char* found;
  };
  for (const Case& c :
       {Case{"Canvas", "Canvas"}, Case{"Canvas/Main/GoldText", "GoldText"}, Case{"Farm", "Farm"},
        Case{"Canvas/Missing", nullptr}, Case{"Nope/Main", nullptr}, Case{"", nullptr}, Case{"Canvas/", nullptr}}) {
    eng::Node* n = scene.FindByPath(c.path);
    if (c.found) {
      ASSERT_NE(n, nullptr) << c.path;
      EXPECT_EQ(n->name(), c.found) << c.path;
    } else {
      EXPECT_EQ(n, nullptr) << c.path;
    }
  }
}

TEST_F(SceneTest, TimeAdvancesPerFrameWithScaleAndIgnoresBadFrameTimes) {
  EXPECT_EQ(eng::Time::frameCount(), 0);
  eng::Time::SetTimeScale(0.5f);
  // Two frames of 0.1 s at scale 0.5: each gives a delta of 0.05, so game time reaches 0.1 while
  // unscaled time reaches 0.2.
  Steps(2, 0.1f);
  EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(eng::Time::time(), 0.1, 1e-6);
  EXPECT_NEAR(eng::Time::unscaledTime(), 0.2, 1e-6);
  EXPECT_EQ(eng::Time::frameCount(), 2);
  // A negative, NaN or infinite frame time counts as zero. Added to the running total, a single
  // NaN would leave it NaN for good; the total checked after the loop is still 0.2.
  for (float bad : {-1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    scene.Step(bad);
    EXPECT_EQ(eng::Time::deltaTime(), 0.f);
  }
  EXPECT_NEAR(eng::Time::unscaledTime(), 0.2, 1e-6);
  // A negative scale is stored as zero, so game time can stand still but not run backwards.
  eng::Time::SetTimeScale(-3);
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  EXPECT_EQ(eng::Time::targetFrameRate(), 60);
  eng::Time::SetTargetFrameRate(30);
  EXPECT_DOUBLE_EQ(eng::Time::TargetFrameSeconds(), 1.0 / 30);
}

TEST_F(SceneTest, ComponentsGetGameTimeInUpdate) {
  struct DtProbe : eng::Component {
    // No delta can be negative, so -1 would show that Update was not called at all.
    float last = -1;
    void Update(float dt) override { last = dt; }
  };
  auto* p = scene.CreateRoot("p")->AddComponent<DtProbe>();
  eng::Time::SetTimeScale(2);
  // A frame of 0.25 s at scale 2 must reach the component as 0.5, the scaled time.
  scene.Step(0.25f);
  EXPECT_FLOAT_EQ(p->last, 0.5f);
}

TEST_F(SceneTest, AnErrorInOneUpdateIsLoggedAndTheOthersStillRun) {
  Recorder* bad = Add(nullptr, "bad");
  Add(nullptr, "good");
  // The failing node comes before "good" in the walk, so an error that ended the walk would cost
  // "good" both of its updates.
  bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  Steps(2);
  EXPECT_EQ(Only("update:good").size(), 2u);
  EXPECT_TRUE(log.ExpectError("Update of bad failed: boom"));
}

TEST_F(SceneTest, SteppingFromInsideAFrameIsRefused) {
  Recorder* r = Add(nullptr, "r");
  // Were this allowed, the inner frame would call this same update again, without end. A frame
  // count of 1 shows that the inner step did not count.
  r->onUpdate = [&](Recorder&) { scene.Step(1); };
  Steps(1);
  EXPECT_EQ(eng::Time::frameCount(), 1);
  EXPECT_TRUE(log.ExpectError("Scene test was stepped from inside its own frame"));
}

TEST_F(SceneTest, PointerEventsAreDeliveredInOrderAndLateOnesWaitAFrame) {
  std::vector<eng::PointerEvent::Type> seen;
  scene.SetPointerHandler([&](const eng::PointerEvent& e) {
    seen.push_back(e.type);
    // Queued while the queue is being delivered. It has to wait for the next frame, or a handler
    // that answers events with events could keep a frame from ending.
    if (e.type == eng::PointerEvent::Type::Up) scene.QueuePointer({eng::PointerEvent::Type::Move, {}});
  });
  scene.QueuePointer({eng::PointerEvent::Type::Down, {1, 2}});
  scene.QueuePointer({eng::PointerEvent::Type::Up, {1, 2}});
  Steps(1);
  EXPECT_EQ(seen, (std::vector{eng::PointerEvent::Type::Down, eng::PointerEvent::Type::Up}));
  Steps(1);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SceneTest, DestroyingTheSceneTearsEverythingDown) {
  // Declared outside the block because the recorder still writes to it while the scene is being
  // destroyed.
  Journal j;
  {
    eng::Scene other("other");
    other.MakeCurrent();
    other.CreateRoot("n")->AddComponent<Recorder>(&j, "n");
    EXPECT_EQ(eng::Scene::Current(), &other);
  }
  EXPECT_EQ(eng::Scene::Current(), nullptr);
  // No frame was run, so there is no start entry, but disable and destroy still come in their
  // pair.
  EXPECT_EQ(j, (Journal{"awake:n", "enable:n", "disable:n", "destroy:n"}));
}

TEST_F(SceneTest, TheWalkFollowsTreeChangesMadeBetweenFrames) {
  // p with children a, b, c (c has cx) and an idle image child; each case changes the tree after a
  // frame has walked it, and the next frame's updates show the new tree.
  struct Case {
    const char* what;
    std::function<void(eng::Node& p)> change;
    Journal updates;
  };
  auto child = [](eng::Node& p, const char* name) { return p.Find(name); };
  const std::vector<Case> cases = {
      {"nothing", [](eng::Node&) {}, {"p", "a", "b", "c", "cx"}},
      {"moved first", [&](eng::Node& p) { child(p, "c")->SetAsFirstSibling(); }, {"p", "c", "cx", "a", "b"}},
      {"arranged",
       [&](eng::Node& p) {
         p.ArrangeChildren(0, {child(p, "b"), child(p, "c"), child(p, "a")});
       },
       {"p", "b", "c", "cx", "a"}},
      {"shown again",
       [&](eng::Node& p) {
         child(p, "b")->SetActive(false);
         // One frame is walked without b, so showing it again has to put it back between a and c.
         // The entries of this extra frame are then cleared.
         scene.Step(1 / 60.f);
         journal.clear();
         child(p, "b")->SetActive(true);
       },
       {"p", "a", "b", "c", "cx"}},
      {"framed under the idle child",
       [&](eng::Node& p) { child(p, "idle")->AddComponent<Recorder>(&journal, "idle"); },
       {"p", "a", "b", "c", "cx", "idle"}},
      {"brought from another root",
       [&](eng::Node& p) { scene.FindByPath("elsewhere/d")->SetParent(child(p, "a")); },
       {"p", "a", "d", "b", "c", "cx"}},
      {"marked", [&](eng::Node& p) { scene.Destroy(child(p, "c")); }, {"p", "a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Node& p = Add(nullptr, "p")->node();
    for (const char* name : {"a", "b", "c"}) Add(&p, name);
    Add(p.Find("c"), "cx");
    p.CreateChild("idle")->AddComponent<eng::Image>();
    eng::Node* elsewhere = scene.CreateRoot("elsewhere");
    // Hidden, so d stays out of the updates until a case moves it under a.
    elsewhere->SetActive(false);
    Add(elsewhere, "d");
    // The recorders start in the first frame; the second walks a tree in which nothing is new, so
    // the change that follows meets a settled walk.
    Steps(2);
    journal.clear();
    c.change(p);
    Steps(1);
    Journal got;
    // Cuts off "update:", which is 7 characters, and leaves the recorder's name.
    for (const auto& e : Only("update:")) got.push_back(e.substr(7));
    EXPECT_EQ(got, c.updates);
    // Destroy only marks, so the list of roots does not change under this loop. The flush then
    // empties the scene, and the next case can use the same names again.
    for (const auto& r : scene.roots()) scene.Destroy(r.get());
    scene.FlushDestroyed();
  }
}

TEST_F(SceneTest, WhatIsHiddenOrMarkedDuringTheWalkIsNotCalledAfterwards) {
  // "first" updates before "target" (deep under g/p) and changes the tree around it.
  struct Case {
    const char* what;
    std::function<void(eng::Node& g, eng::Node& p, eng::Node& target)> change;
    bool called;
  };
  const std::vector<Case> cases = {
      {"untouched", [](eng::Node&, eng::Node&, eng::Node&) {}, true},
      {"grandparent hidden", [](eng::Node& g, eng::Node&, eng::Node&) { g.SetActive(false); }, false},
      {"parent hidden", [](eng::Node&, eng::Node& p, eng::Node&) { p.SetActive(false); }, false},
      {"hidden and shown again",
       [](eng::Node&, eng::Node& p, eng::Node&) {
         // What counts is the state when the walk arrives at the target, not that it was hidden in
         // between.
         p.SetActive(false);
         p.SetActive(true);
       },
       true},
      {"grandparent marked", [this](eng::Node& g, eng::Node&, eng::Node&) { scene.Destroy(&g); }, false},
      {"moved under a hidden node",
       [this](eng::Node&, eng::Node&, eng::Node& t) { t.SetParent(scene.FindByPath("shelf")); }, false},
      {"moved under a marked node",
       [this](eng::Node&, eng::Node&, eng::Node& t) {
         eng::Node* doomed = scene.FindByPath("doomed");
         scene.Destroy(doomed);
         // The target is not marked itself; its new parent's mark is enough to keep it from being
         // called.
         t.SetParent(doomed);
       },
       false},
      {"moved to a live node",
       [this](eng::Node&, eng::Node&, eng::Node& t) { t.SetParent(scene.FindByPath("doomed")); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder* first = Add(nullptr, "first");
    eng::Node* g = scene.CreateRoot("g");
    eng::Node* p = g->CreateChild("p");
    Recorder* target = Add(p, "target");
    scene.CreateRoot("shelf")->SetActive(false);
    scene.CreateRoot("doomed");
    // The target starts here, so in the next frame nothing but the change can keep its update
    // away.
    Steps(1);
    bool changed = false;
    first->onUpdate = [&](Recorder&) {
      if (!changed) c.change(*g, *p, target->node());
      changed = true;
    };
    journal.clear();
    Steps(1);  // a marked target is gone after this frame: the journal tells
    EXPECT_EQ(Only("update:target").size(), c.called ? 1u : 0u);
    for (const auto& r : scene.roots()) scene.Destroy(r.get());
    scene.FlushDestroyed();
  }
}

TEST_F(SceneTest, FrameEndActionsRunOnceTheFrameIsOverInTheOrderAsked) {
  Recorder* a = Add(nullptr, "a");
  Recorder* doomed = Add(nullptr, "doomed");
  Steps(1);
  journal.clear();
  // The returned action keeps its own copy of the text, since it runs after the argument is gone.
  const auto note = [&](const std::string& what) { return [this, what] { journal.push_back(what); }; };
  bool asked = false;
  a->onUpdate = [&](Recorder&) {
    if (asked) return;
    asked = true;
    scene.AtFrameEnd(note("end:1"));
    // Stands between the two notes to show that a failing action is logged and the ones after it
    // still run.
    scene.AtFrameEnd([] { throw std::runtime_error("boom"); });
    scene.AtFrameEnd([&] {
      journal.push_back("end:2");
      EXPECT_FALSE(scene.stepping());
      // Asked for once the frame is over: at once, not in the next frame.
      scene.AtFrameEnd(note("end:asked at the end"));
    });
  };
  // Marks itself during its own update, to show that marked nodes are destroyed before the first
  // frame-end action runs.
  doomed->onUpdate = [&](Recorder&) { scene.Destroy(&doomed->node()); };
  Steps(1);
  EXPECT_EQ(journal, (Journal{"update:a", "update:doomed", "disable:doomed", "destroy:doomed", "end:1", "end:2",
                              "end:asked at the end"}));
  EXPECT_TRUE(log.ExpectError("Frame end of test failed: boom"));

  journal.clear();
  Steps(1);  // nothing is asked twice
  EXPECT_EQ(Only("end:"), Journal{});
  scene.AtFrameEnd(note("end:between frames"));  // outside a frame: at once
  EXPECT_EQ(journal, (Journal{"update:a", "end:between frames"}));
}

TEST_F(SceneTest, ComponentsOfOneNodeKeepTheirOrderAsIdleOnesLeaveTheFrame) {
  struct Idle : eng::Component {};  // the empty Update: called once, then left out
  // A layout of one node's components: 'i' an idle one, a letter a recorder of that name.
  struct Case {
    const char* layout;
    Journal updates;
  };
  // The idle component stands before, between, after and without recorders, so leaving it out must
  // not disturb the order of a and b or drop one of them.
  for (const Case& c : {Case{"iab", {"a", "b"}}, Case{"aib", {"a", "b"}}, Case{"abi", {"a", "b"}},
                        Case{"iiab", {"a", "b"}}, Case{"ai", {"a"}}, Case{"i", {}}}) {
    SCOPED_TRACE(c.layout);
    eng::Node* n = scene.CreateRoot("n");
    for (const char* k = c.layout; *k; ++k) {
      if (*k == 'i') {
        n->AddComponent<Idle>();
      } else {
        n->AddComponent<Recorder>(&journal, std::string(1, *k));
      }
    }
    // The first frame calls every component, idle ones too; the second runs after the idle ones
    // have had their one call.
    Steps(2);
    n->AddComponent<Recorder>(&journal, "late");  // joins after the ones still called
    journal.clear();
    Steps(2);
    Journal want;
    // For "iab" this gives a, b, late, a, b, late. For "i" it gives late twice: a node with only
    // an idle component must be called again once a recorder joins it.
    for (int frame = 0; frame < 2; ++frame) {
      want.insert(want.end(), c.updates.begin(), c.updates.end());
      want.push_back("late");
    }
    Journal got;
    for (const auto& e : Only("update:")) got.push_back(e.substr(7));
    EXPECT_EQ(got, want);
    scene.Destroy(n);
    scene.FlushDestroyed();
  }
}
