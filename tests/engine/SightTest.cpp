// Paying only for what matters: the frame walk leaves out what has nothing to call, skeletons out of
// sight keep their clock without being posed, and the renderer draws only what can show, with the
// same pixels as drawing everything.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "common/Resources.h"
#include "engine/render/Window.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/SceneInput.h"
#include "engine/widgets/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderFixture.h"

namespace {

using testing_support::FixtureSprites;
using testing_support::Pixels;

struct Counter : eng::Component {
  int starts = 0, updates = 0;
  void Start() override { ++starts; }
  void Update(float) override { ++updates; }
};

TEST(FrameWalk, ComponentsArrivingWhereNothingWasCalledStillStartAndUpdate) {
  eng::Scene scene("walk");
  eng::Node* root = scene.CreateRoot("root");
  eng::Node* deep = root->CreateChild("a")->CreateChild("b");
  deep->AddComponent<eng::Image>();
  for (int i = 0; i < 3; ++i) scene.Step(1 / 60.f);
  EXPECT_EQ(root->framedInSubtree(), 0);  // the image had its one Update and is left out
  EXPECT_EQ(root->drawnInSubtree(), 1);

  struct Case {
    const char* what;
    Counter* counter;
  };
  std::vector<Case> cases;
  cases.push_back({"added deep under idle nodes", deep->CreateChild("c")->AddComponent<Counter>()});
  auto loose = std::make_unique<eng::Node>("loose");
  Counter* moved = loose->CreateChild("inner")->AddComponent<Counter>();
  deep->AddChild(std::move(loose));
  cases.push_back({"brought in with its subtree", moved});
  eng::Node* other = scene.CreateRoot("other");
  Counter* reparented = other->CreateChild("x")->AddComponent<Counter>();
  reparented->node().SetParent(deep);
  cases.push_back({"moved from another root", reparented});

  for (int i = 0; i < 5; ++i) scene.Step(1 / 60.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.counter->starts, 1);
    EXPECT_EQ(c.counter->updates, 5);
  }
  EXPECT_EQ(root->framedInSubtree(), 3);
  EXPECT_EQ(other->framedInSubtree(), 0);

  // Hidden, gone or destroyed: no calls, and the counts follow.
  moved->node().parent()->SetActive(false);
  scene.Destroy(&reparented->node());
  scene.Step(1 / 60.f);
  EXPECT_EQ(moved->updates, 5);
  EXPECT_EQ(cases[0].counter->updates, 6);
  EXPECT_EQ(root->framedInSubtree(), 2);  // the hidden one still counts; it comes back with its node
  deep->DetachChild(deep->Find("loose")).reset();
  EXPECT_EQ(root->framedInSubtree(), 1);
  EXPECT_EQ(root->drawnInSubtree(), 1);
}

TEST(FrameWalk, AClosedSightGateCallsItsChildrenButNothingBelowThem) {
  struct Case {
    const char* what;
    std::optional<eng::Box> gate;
    float y;  // where the gated node sits
    int childUpdates, grandchildUpdates;
  };
  const Case cases[] = {
      {"no gate, far away", std::nullopt, 5000, 3, 3},
      {"gate in view", eng::Box{-100, -100, 100, 100}, 0, 3, 3},
      {"gate out of view", eng::Box{-100, -100, 100, 100}, 5000, 3, 0},
      {"gate reaching into view from below", eng::Box{-100, -100, 100, 4500}, -5000, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Time::Reset();
    eng::Scene scene("gate");
    eng::Node* pen = scene.CreateRoot("pen");
    pen->localPosition.y = c.y;
    pen->SetSightGate(c.gate);
    eng::Node* animal = pen->CreateChild("animal");
    auto* child = animal->AddComponent<Counter>();
    auto* grandchild = animal->CreateChild("look")->AddComponent<Counter>();
    for (int i = 0; i < 3; ++i) scene.Step(1 / 60.f);
    EXPECT_EQ(child->updates, c.childUpdates);
    EXPECT_EQ(grandchild->updates, c.grandchildUpdates);
    EXPECT_EQ(pen->view().asleep, c.grandchildUpdates == 0);
    // In view again: everything below is called from the next frame.
    pen->localPosition.y = 0;
    scene.Step(1 / 60.f);
    EXPECT_EQ(grandchild->updates, c.grandchildUpdates + 1);
  }
}

TEST(FrameWalk, AClosedSightGateFollowsChangesToItsChildrenWhileClosed) {
  // The gate keeps its children's frame calls between frames; every change to them shows next frame.
  struct Case {
    const char* what;
    void (*change)(eng::Node& pen, eng::Node& animal, Counter*& watched);
    int watchedUpdatesAfter;  // over the two frames after the change
  };
  const Case cases[] = {
      {"a component added to a child",
       [](eng::Node&, eng::Node& animal, Counter*& w) { w = animal.AddComponent<Counter>(); }, 2},
      {"a child added",
       [](eng::Node& pen, eng::Node&, Counter*& w) { w = pen.CreateChild("new")->AddComponent<Counter>(); }, 2},
      {"a child hidden", [](eng::Node&, eng::Node& animal, Counter*&) { animal.SetActive(false); }, 0},
      {"a child moved away",
       [](eng::Node&, eng::Node& animal, Counter*&) { animal.SetParent(animal.scene()->CreateRoot("far")); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Time::Reset();
    eng::Scene scene("gate");
    eng::Node* pen = scene.CreateRoot("pen");
    pen->localPosition.y = 5000;
    pen->SetSightGate(eng::Box{-100, -100, 100, 100});
    eng::Node* animal = pen->CreateChild("animal");
    Counter* watched = animal->AddComponent<Counter>();
    animal->AddComponent<eng::Image>();  // called once, then left out of the frame calls
    for (int i = 0; i < 3; ++i) scene.Step(1 / 60.f);
    ASSERT_TRUE(pen->view().asleep);
    ASSERT_EQ(watched->updates, 3);
    c.change(*pen, *animal, watched);
    const int before = watched->updates;
    for (int i = 0; i < 2; ++i) scene.Step(1 / 60.f);
    EXPECT_EQ(watched->updates - before, c.watchedUpdatesAfter);
  }
}

// An arm of two slots whose "wave" turns the shoulder a quarter turn in its one second.
const char* kArm = R"({
  "skeleton": {"name": "arm", "defaultAnimation": "wave"},
  "bones": [{"name": "root"}, {"name": "shoulder", "parent": "root", "x": 10}],
  "slots": [{"name": "body", "bone": "root", "sprite": "p_body", "width": 30, "height": 40},
            {"name": "hand", "bone": "shoulder", "sprite": "p_hand", "x": 20, "width": 8, "height": 6}],
  "animations": {
    "wave": {"duration": 1, "bones": {"shoulder": {"rotate": [[0, 0], [1, 90]]}}},
    "rest": {"duration": 1, "bones": {"shoulder": {"rotate": [[0, 45]]}}}
  }
})";

class SkeletonSight : public ::testing::Test {
 protected:
  SkeletonSight() {
    eng::Time::Reset();
    scene.MakeCurrent();
    data = eng::SkeletonData::Parse(kArm, "arm");
    seen = Arm("seen", {0, 0});
    away = Arm("away", {0, 5000});  // far below the view
  }
  eng::SkeletonAnimator* Arm(const std::string& name, eng::Vec2 at) {
    eng::Node* n = scene.CreateRoot(name);
    n->localPosition = {at.x, at.y, 0};
    auto* a = n->AddComponent<eng::SkeletonAnimator>();
    a->SetSkeleton(data);
    a->SetAnimation(0, "wave", true);
    return a;
  }
  float HandTurn(const eng::SkeletonAnimator* a) const { return a->SlotNode("hand")->localRotation; }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) scene.Step(1 / 60.f);
  }

  testing_support::LogCapture log;
  eng::Scene scene{"sight"};
  std::shared_ptr<const eng::SkeletonData> data;
  eng::SkeletonAnimator* seen = nullptr;
  eng::SkeletonAnimator* away = nullptr;
};

TEST_F(SkeletonSight, OutOfSightTheClockRunsButThePoseWaitsUntilItComesIntoSight) {
  Step(30);
  EXPECT_NEAR(HandTurn(seen), 45, 0.5f);
  EXPECT_FLOAT_EQ(away->TrackTime(), seen->TrackTime());
  EXPECT_TRUE(away->posePending());
  EXPECT_NEAR(HandTurn(away), 0, 1e-4);  // still the pose it was given when set
  // Brought into sight: posed in its next frame, where the clock has it.
  away->node().localPosition.y = 0;
  Step(1);
  EXPECT_FALSE(away->posePending());
  EXPECT_FLOAT_EQ(HandTurn(away), HandTurn(seen));
}

TEST_F(SkeletonSight, CompletionsAndStopsOutOfSightMatchASkeletonInSight) {
  for (auto* a : {seen, away}) a->SetAnimation(0, "wave", false);
  int doneSeen = 0, doneAway = 0;
  seen->OnComplete([&](int, const std::string&) { ++doneSeen; });
  away->OnComplete([&](int, const std::string&) { ++doneAway; });
  Step(70);
  EXPECT_EQ(doneSeen, 1);
  EXPECT_EQ(doneAway, 1);
  // Stopped out of sight half-way through another run: it shows the pose it stopped in.
  for (auto* a : {seen, away}) a->SetAnimation(0, "wave", true);
  Step(20);
  for (auto* a : {seen, away}) a->ClearTracks();
  Step(5);
  away->node().localPosition.y = 0;
  Step(1);
  EXPECT_FLOAT_EQ(HandTurn(away), HandTurn(seen));
  EXPECT_NEAR(HandTurn(away), 30, 1);
}

TEST_F(SkeletonSight, UnderAClosedGateItSleepsAndThenCatchesUpOnItsClock) {
  eng::Node* pen = scene.CreateRoot("pen");
  pen->SetSightGate(eng::Box{-100, -100, 100, 100});
  eng::Node* animal = pen->CreateChild("animal");
  auto* a = animal->CreateChild("look")->AddComponent<eng::SkeletonAnimator>();
  a->SetSkeleton(data);
  a->SetAnimation(0, "wave", true);
  Step(10);
  pen->localPosition.y = 5000;
  Step(20);
  const float asleepTurn = HandTurn(a);
  EXPECT_NEAR(a->TrackTime(), 10 / 60.f, 1e-5);  // no calls while asleep
  // An animation set while asleep is not posed either; its clock runs from when it was set.
  auto* b = animal->CreateChild("second look")->AddComponent<eng::SkeletonAnimator>();
  b->SetSkeleton(data);
  b->SetAnimation(0, "rest", true);
  Step(10);
  EXPECT_FLOAT_EQ(HandTurn(a), asleepTurn);
  pen->localPosition.y = 0;
  Step(1);
  EXPECT_NEAR(a->TrackTime(), seen->TrackTime(), 1e-4);
  EXPECT_NEAR(HandTurn(a), HandTurn(seen), 0.01f);
  EXPECT_NEAR(b->TrackTime(), 11 / 60.f, 1e-5);
  EXPECT_NEAR(HandTurn(b), 45, 1e-3);
}

TEST_F(SkeletonSight, TheSkeletonNodeCarriesTheBoundsOfItsPoses) {
  const auto& b = seen->node().Find("skeleton")->contentBounds();
  ASSERT_TRUE(b.has_value());
  EXPECT_FLOAT_EQ(b->left, -15);
  EXPECT_FLOAT_EQ(b->top, 20);
  // Something drawn hangs under a bone: no promise is made for it.
  seen->BoneNode("shoulder")->CreateChild("hat")->AddComponent<eng::Image>();
  Step(1);
  EXPECT_FALSE(seen->node().Find("skeleton")->contentBounds().has_value());
}

TEST(SkeletonSightSwitch, PosingOutOfSightCanBeAskedFor) {
  eng::Time::Reset();
  eng::Scene scene("all");
  scene.MakeCurrent();
  eng::Node* n = scene.CreateRoot("away");
  n->localPosition = {0, 5000, 0};
  auto* a = n->AddComponent<eng::SkeletonAnimator>();
  a->SetSkeleton(eng::SkeletonData::Parse(kArm, "arm"));
  a->SetAnimation(0, "wave", true);
  eng::SkeletonAnimator::poseOutOfSight = true;
  for (int i = 0; i < 30; ++i) scene.Step(1 / 60.f);
  eng::SkeletonAnimator::poseOutOfSight = false;
  EXPECT_FALSE(a->posePending());
  EXPECT_NEAR(a->SlotNode("hand")->localRotation, 45, 0.5f);
}

// Sprites from tests/fixtures for the length of one test.
TEST(RenderSight, DrawsOnlyWhatCanShowWithThePixelsOfDrawingEverything) {
  FixtureSprites sprites;
  testing_support::LogCapture log;
  eng::Scene scene("cull");
  eng::Node* ui = scene.CreateRoot("ui");
  // A column of rotated sprites in a clipped list, most of it below the list's window.
  eng::Node* list = ui->CreateChild("list");
  list->size = {600, 400};
  list->AddComponent<eng::RectMask>();
  for (int i = 0; i < 40; ++i) {
    eng::Node* n = list->CreateChild("s" + std::to_string(i));
    n->localPosition = {static_cast<float>(i % 5) * 100 - 200, 150.f - static_cast<float>(i) * 30, 0};
    n->localRotation = static_cast<float>(i * 17);
    n->size = {90, 90};
    n->AddComponent<eng::Image>(i % 2 ? "halves" : "dot");
  }
  // A long unwrapped text on a narrow rectangle off the right edge: its start runs into the view.
  eng::Node* label = ui->CreateChild("label");
  label->localPosition = {420, 500, 0};
  label->size = {20, 40};
  label->AddComponent<eng::Text>("金币金币金币金币金币金币", 36)->align = eng::Text::Align::Right;
  // A sprite wholly outside the view.
  eng::Node* gone = ui->CreateChild("gone");
  gone->localPosition = {0, 900, 0};
  gone->size = {100, 100};
  gone->AddComponent<eng::Image>("dot");

  eng::Window window({eng::RenderMode::Screenshot, 450, 800, "cull"});
  const auto roots = eng::SceneInput::RootsOf(scene);
  window.renderer().culling = false;
  window.Draw(roots);
  const auto all = Pixels(window);
  const size_t callsAll = window.renderer().stats().drawCalls;
  window.renderer().culling = true;
  window.Draw(roots);
  EXPECT_EQ(Pixels(window), all);
  const auto s = window.renderer().stats();
  EXPECT_LT(s.drawCalls, callsAll);
  EXPECT_GE(s.culled, 2u);  // sprites below the list, the one above the view
  EXPECT_GE(s.drawCalls, 2u);

  // A sprite changed by name is drawn as the new sprite, not the one its handle found before.
  for (const auto& ch : list->children()) ch->GetComponent<eng::Image>()->SetSprite("no_such_sprite");
  window.Draw(roots);
  log.ExpectError("sprite not found: ui/no_such_sprite");
  EXPECT_NE(Pixels(window), all);
}

}  // namespace
