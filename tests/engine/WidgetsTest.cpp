// Widget state and pointer routing, without a scene or a renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputBlocker.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/PointerDispatcher.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "common/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <fstream>

using eng::PointerEvent;
using eng::Vec2;

namespace {

// A screen root with helpers to add buttons and press them.
struct Screen : ::testing::Test {
  // The tree's top node. The fixture's widgets all hang below it, and it reaches the dispatcher
  // through Roots() on every event.
  eng::Node root{"root"};
  eng::PointerDispatcher input;
  std::vector<std::string> clicks;

  std::vector<eng::Node*> Roots() { return {&root}; }
  // Positions are centres: a button at {50, 0} of size {100, 100} covers x 0..100 and y -50..50.
  // Children added later to the same parent lie on top, so the order of calls decides which button
  // wins where two overlap. The listener keeps its own copy of the name and appends it, so
  // `clicks` records which buttons fired and in what order.
  eng::Button* AddButton(eng::Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    eng::Node* n = parent->CreateChild(name);
    n->localPosition = {pos.x, pos.y, 0};
    n->size = size;
    n->AddComponent<eng::Image>();
    auto* b = n->AddComponent<eng::Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  void Send(PointerEvent::Type t, Vec2 p) { input.Dispatch(Roots(), {t, p}); }
  // Press and release at one point, with no move and no frame between them: the shortest sequence
  // that counts as a click.
  void Tap(Vec2 p) {
    Send(PointerEvent::Type::Down, p);
    Send(PointerEvent::Type::Up, p);
  }
};

// "below" spans x -100..100 and "above" x 0..100, so {-50, 0} lies in the first alone and {60, 10}
// in both.
TEST_F(Screen, TapReachesTheTopmostCatchingWidget) {
  AddButton(&root, "below", {0, 0}, {200, 200});
  auto* above = AddButton(&root, "above", {50, 0}, {100, 100});
  Tap({-50, 0});  // only "below" here
  Tap({60, 10});  // both: the later sibling is drawn on top
  EXPECT_EQ(clicks, (std::vector<std::string>{"below", "above"}));

  above->interactable = false;  // a greyed button still covers what lies below it
  Tap({60, 10});
  above->node().SetActive(false);  // a hidden one does not
  Tap({60, 10});
  // The tap on the greyed button added nothing for either widget; the third entry comes from the
  // tap made after hiding it.
  EXPECT_EQ(clicks, (std::vector<std::string>{"below", "above", "below"}));

  clicks.clear();
  Tap({500, 500});  // nothing there
  EXPECT_TRUE(clicks.empty());
}

// The label fills the button and is its child, so the press lands on the text and has to climb to
// the parent to count as a click. The sparkle covers both and would swallow the tap if it took
// part in hit testing.
TEST_F(Screen, LabelsBubbleToTheirButtonAndDecorationsLetThePointerThrough) {
  auto* b = AddButton(&root, "btn", {0, 0}, {200, 80});
  eng::Node* label = b->node().CreateChild("label");
  label->size = {200, 80};
  label->AddComponent<eng::Text>("领取");
  eng::Node* sparkle = root.CreateChild("sparkle");  // drawn above, but not a raycast target
  sparkle->size = {400, 400};
  sparkle->AddComponent<eng::Image>()->raycastTarget = false;
  Tap({0, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"btn"}));
}

// "a" covers x -150..-50 and "b" x 50..150, so the first release lands squarely on a button, just
// not on the pressed one.
TEST_F(Screen, ClickNeedsPressAndReleaseOnTheSameWidget) {
  AddButton(&root, "a", {-100, 0}, {100, 100});
  AddButton(&root, "b", {100, 0}, {100, 100});
  Send(PointerEvent::Type::Down, {-100, 0});
  Send(PointerEvent::Type::Up, {100, 0});
  Send(PointerEvent::Type::Up, {100, 0});  // a release without a press does nothing
  EXPECT_TRUE(clicks.empty());
}

// The button reaches from x -200 to 200 but its masked parent only from -50 to 50: a tap at 150 is
// inside the button and cut off, one at 40 is inside both.
TEST_F(Screen, AMaskCutsHitsToItsRectangle) {
  eng::Node* panel = root.CreateChild("panel");
  panel->size = {100, 100};
  panel->AddComponent<eng::RectMask>();
  AddButton(panel, "wide", {0, 0}, {400, 50});
  Tap({150, 0});
  Tap({40, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"wide"}));
}

TEST_F(Screen, RotatedAndScaledRectanglesAreHitWhereTheyAreDrawn) {
  eng::Node* holder = root.CreateChild("holder");
  holder->localScale = {2, 2, 1};
  holder->localPosition = {100, 0, 0};
  auto* b = AddButton(holder, "bar", {0, 0}, {100, 10});
  b->node().localRotation = 90;  // now 20 wide, 200 tall around (100, 0)
  Tap({100, 90});
  // Without the rotation the bar would cover x 0..200 and y -10..10, and this tap would hit it.
  // Turned, it covers x 90..110 and y -100..100, so the tap misses.
  Tap({190, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"bar"}));
  clicks.clear();
  holder->localScale = {-2, 2, 1};  // mirrored: still the same place
  Tap({100, -90});
  EXPECT_EQ(clicks, (std::vector<std::string>{"bar"}));
}

// Sibling order decides what is blocked: "under" comes before the mask, "over" after it. The mask
// node is given no size here and still takes the tap at the origin.
TEST_F(Screen, BlockerTakesEverythingBelowItButNotWhatIsAbove) {
  AddButton(&root, "under", {0, 0}, {100, 100});
  eng::Node* mask = root.CreateChild("mask");
  mask->AddComponent<eng::InputBlocker>();
  AddButton(&root, "over", {0, 300}, {100, 100});
  Tap({0, 0});
  Tap({0, 300});
  mask->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
  // The mask is inactive by now, so a point outside both buttons finds no widget at all.
  EXPECT_EQ(eng::PointerDispatcher::HitTest(Roots(), {2000, 2000}), nullptr);
}

struct ScrollScreen : Screen {
  eng::ScrollView* view = nullptr;
  eng::Node* content = nullptr;
  // A viewport 300 high over content 1000 high leaves offsets from 0 to 700. Row i is centred at
  // 450 - 100 * i within the content, so row 0 touches its top edge at 500 and row 9 its bottom
  // edge at -500.
  void SetUp() override {
    eng::Node* v = root.CreateChild("list");
    v->size = {400, 300};
    content = v->CreateChild("content");
    content->size = {400, 1000};
    // The view takes its content in the constructor, so the content node has to exist first.
    view = v->AddComponent<eng::ScrollView>(content);
    for (int i = 0; i < 10; ++i)  // rows of 100, row 0 at the top
      AddButton(content, "row" + std::to_string(i), {0, 450.f - 100.f * i}, {400, 100});
    view->SetContentOffset({0, 0});
  }
  // Splits the drag into equal moves with one view update after each, so the view sees a speed as
  // well as a distance: 120 over 6 frames is 20 a frame for a tenth of a second. A positive dy
  // moves the content up and raises the offset.
  void DragBy(float dy, int frames) {
    Send(PointerEvent::Type::Down, {0, 0});
    for (int f = 1; f <= frames; ++f) {
      Send(PointerEvent::Type::Move, {0, dy * f / frames});
      view->Update(1 / 60.f);
    }
    Send(PointerEvent::Type::Up, {0, dy});
  }
};

TEST_F(ScrollScreen, ContentIsPlacedByOffsetAndClippedToTheViewport) {
  // Offset 0: row 0 at the viewport's top edge (viewport spans y -150..150).
  EXPECT_FLOAT_EQ(content->localPosition.y, -350);
  Tap({0, 100});
  Tap({0, 200});  // row 0 is beyond the viewport there... but it is outside the content clip too
  EXPECT_EQ(clicks, (std::vector<std::string>{"row0"}));
  view->SetContentOffset({0, 5000});
  // 5000 is clamped to 1000 - 300 = 700. The content then sits at y 350, which puts row 9 at
  // -150..-50, under the next tap. The normalized position runs the other way: 1 is the top, 0 the
  // bottom.
  EXPECT_FLOAT_EQ(view->contentOffset().y, 700);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
  clicks.clear();
  Tap({0, -100});
  EXPECT_EQ(clicks, (std::vector<std::string>{"row9"}));
  view->SetVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(view->contentOffset().y, 0);
  // The view clips by itself, without a RectMask beside it.
  clicks.clear();
  Tap({0, -250});  // row 4 lies there, outside the viewport
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollScreen, DragScrollsCancelsTheClickAndCoastsToAStop) {
  std::vector<float> heard;
  view->AddScrollListener([&](Vec2 o) { heard.push_back(o.y); });
  DragBy(120, 6);
  // The press landed on row 1, which lies at y -50..50 at offset 0; moving this far turned it into
  // a drag, so its button stays silent.
  EXPECT_TRUE(clicks.empty());
  EXPECT_FLOAT_EQ(view->contentOffset().y, 120);
  EXPECT_GT(view->velocity().y, 0);
  const float released = view->contentOffset().y;
  // Coasting happens in Update, so the loop plays frames until the speed is exactly zero, with ten
  // seconds as the bound.
  for (int f = 0; f < 600 && view->velocity().y != 0; ++f) view->Update(1 / 60.f);
  EXPECT_GT(view->contentOffset().y, released);
  EXPECT_LE(view->contentOffset().y, 700);
  EXPECT_EQ(view->velocity().y, 0);
  ASSERT_FALSE(heard.empty());
  // Listeners hear the coasting too: the last value reported is the resting offset, not the one at
  // release.
  EXPECT_EQ(heard.back(), view->contentOffset().y);
}

// The pointer moves by (3, 4), a distance of 5, and stays within row 0 at y 50..150. That is too
// short to become a drag, so the click survives.
TEST_F(ScrollScreen, SmallMovesStillClickAndDisabledScrollingDoesNotMove) {
  Send(PointerEvent::Type::Down, {0, 100});
  Send(PointerEvent::Type::Move, {3, 104});
  Send(PointerEvent::Type::Up, {3, 104});
  EXPECT_EQ(clicks, (std::vector<std::string>{"row0"}));
  view->scrollingEnabled = false;
  DragBy(200, 4);
  EXPECT_EQ(view->contentOffset().y, 0);
}

TEST_F(ScrollScreen, ThrowAgainstTheEdgeStopsThere) {
  DragBy(-200, 4);  // dragging down at the top: nothing to reveal
  EXPECT_EQ(view->contentOffset().y, 0);
  // A fast throw of 650 in three frames ends 50 short of the limit, so the coasting has to be
  // stopped at 700 and its speed cleared.
  DragBy(650, 3);
  for (int f = 0; f < 600; ++f) view->Update(1 / 60.f);
  EXPECT_FLOAT_EQ(view->contentOffset().y, 700);
  EXPECT_EQ(view->velocity().y, 0);
  content->size.y = 200;  // content shrank below the viewport: back to the top
  // Nobody sets the offset after the resize: Update itself brings it back into range, which is
  // just 0 once the content is shorter than the viewport.
  view->Update(1 / 60.f);
  EXPECT_EQ(view->contentOffset().y, 0);
}

TEST(Toggle, ClickFlipsAndShowsTheCheckmark) {
  eng::Node root("root");
  eng::Node* n = root.CreateChild("music");
  n->size = {80, 40};
  eng::Node* check = n->CreateChild("on");
  auto* t = n->AddComponent<eng::Toggle>();
  t->checkmark = check;
  // The second argument switches notification off. Starting from off makes the two taps report
  // true, then false.
  t->SetIsOn(false, false);
  std::vector<bool> heard;
  t->AddListener([&](bool on) { heard.push_back(on); });
  eng::PointerDispatcher input;
  for (int i = 0; i < 2; ++i) {
    input.Dispatch({&root}, {PointerEvent::Type::Down, {0, 0}});
    input.Dispatch({&root}, {PointerEvent::Type::Up, {0, 0}});
    EXPECT_EQ(check->activeSelf(), t->isOn());
  }
  t->SetIsOn(true, false);  // set from stored state: no notification
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_TRUE(check->activeSelf());
}

TEST(ProgressBar, ValueDrivesTheFillAndIsClamped) {
  eng::Node n("bar");
  auto* fill = n.CreateChild("fill")->AddComponent<eng::Image>();
  auto* bar = n.AddComponent<eng::ProgressBar>(fill);
  // NaN fails every ordered comparison, so a plain min/max clamp could pass it through; here it
  // has to end as 0. The fill must match the value exactly in each case.
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-1, 0}, {NAN, 0}, {1, 1}};
  for (auto [in, want] : cases) {
    bar->SetValue(in);
    EXPECT_EQ(bar->value(), want) << in;
    EXPECT_EQ(fill->fillAmount(), want) << in;
  }
}

// The limit counts characters, not bytes: the four kept below take ten bytes in UTF-8. Backspace
// likewise removes a whole character, first the "a", then a three-byte one.
TEST(InputField, TypesUtf8WithinTheLimitAndTheContentType) {
  eng::Node root("root");
  eng::Node* n = root.CreateChild("name");
  n->size = {300, 60};
  auto* shown = n->CreateChild("text")->AddComponent<eng::Text>();
  eng::Node* hint = n->CreateChild("placeholder");
  auto* f = n->AddComponent<eng::InputField>();
  f->textComponent = shown;
  f->placeholder = hint;
  f->characterLimit = 4;
  std::vector<std::string> ended;
  f->AddEndEditListener([&](const std::string& s) { ended.push_back(s); });
  eng::PointerDispatcher input;
  input.TypeText({&root}, "x");  // not focused yet
  EXPECT_EQ(f->text(), "");
  input.Dispatch({&root}, {PointerEvent::Type::Down, {0, 0}});
  input.Dispatch({&root}, {PointerEvent::Type::Up, {0, 0}});
  ASSERT_TRUE(f->focused());
  input.TypeText({&root}, "张三\n\xff");  // control and invalid bytes dropped
  EXPECT_FALSE(hint->activeSelf());
  input.TypeText({&root}, "丰a很多");  // cut at four characters
  EXPECT_EQ(f->text(), "张三丰a");
  input.Backspace({&root});
  input.Backspace({&root});
  EXPECT_EQ(f->text(), "张三");
  EXPECT_EQ(shown->text, "张三");
  input.Dispatch({&root}, {PointerEvent::Type::Down, {900, 900}});  // a press elsewhere ends the edit
  EXPECT_FALSE(f->focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"张三"}));

  f->contentType = eng::InputField::ContentType::IntegerNumber;
  f->SetText("13a8-00");
  // The letter and the inner minus are dropped, leaving 13800, and the limit of four still set
  // from above cuts that to 1380.
  EXPECT_EQ(f->text(), "1380");
  EXPECT_EQ(eng::InputField::CodePoints("金币x"), 3u);
}

// The first file gives its size by width and height, one with a px suffix; the second has just a
// viewBox, whose last two numbers serve as the size.
TEST(Image, NativeSizeFromTheSvgFile) {
  testing_support::TempDir dir;
  // The resource root is shared by the whole process, so it is put back at the end for the tests
  // that follow.
  const std::string oldRoot = eng::Resources::Root();
  std::filesystem::create_directories(dir.File("sprites/ui"));
  std::ofstream(dir.File("sprites/ui/a.svg"))
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"48px\"/>";
  std::ofstream(dir.File("sprites/ui/b.svg")) << "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 64 32\"></svg>";
  eng::Resources::SetRoot(dir.path());
  testing_support::LogCapture log;
  eng::Node n("img");
  auto* img = n.AddComponent<eng::Image>("a");
  EXPECT_TRUE(img->SetNativeSize());
  EXPECT_EQ(n.size, (Vec2{120, 48}));
  img->SetSprite("b");
  EXPECT_TRUE(img->SetNativeSize());
  EXPECT_EQ(n.size, (Vec2{64, 32}));
  img->SetSprite("missing");
  EXPECT_FALSE(img->SetNativeSize());
  // A failed lookup leaves the node at the size it had from the sprite before.
  EXPECT_EQ(n.size, (Vec2{64, 32}));
  EXPECT_TRUE(log.ExpectError("sprite has no native size: ui/missing"));
  eng::Resources::SetRoot(oldRoot);
}

TEST(Graphic, GreyMaterialKeepsAlphaAndTheTint) {
  eng::Node n("img");
  auto* img = n.AddComponent<eng::Image>();
  img->color = eng::Color::FromBytes(255, 0, 0, 128);
  img->SetGrey(true);
  const eng::Color c = img->DrawnColor();
  // Pure red turns into its luma weight, 1 * 0.299, in the colour channels, while alpha stays at
  // 128/255.
  EXPECT_NEAR(c.r, 0.299f, 1e-4);
  EXPECT_EQ(c.r, c.g);
  EXPECT_EQ(c.a, img->color.a);
  img->SetGrey(false);
  EXPECT_EQ(img->DrawnColor(), img->color);
}

}  // namespace
