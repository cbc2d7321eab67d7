// The SDL renderer under the dummy video driver and the software renderer: pixels of a widget test
// screen, texture caching, the letterbox, and the runner's modes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "common/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Runner.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputBlocker.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Png.h"
#include "tests/support/RenderFixture.h"

using eng::Vec2;
using testing_support::Box;
using testing_support::FixtureSprites;
using testing_support::Harness;
using testing_support::Png;
using testing_support::Rgba;

namespace {

// Compares each colour channel on its own and ignores alpha. The tolerance leaves room for
// rounding, blending and smoothed edges, so colours told apart by a probe must differ by more than
// it in some channel.
bool Near(Rgba c, int r, int g, int b, int tol = 40) {
  return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

eng::Image* Picture(eng::Node* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& sprite,
                    const std::string& atlas = "ui") {
  return Box(parent, name, pos, size)->AddComponent<eng::Image>(sprite, atlas);
}

// The scale is the smaller of w / 720 and h / 1280, and what is left over is split evenly. For 800
// x 800 that is 0.625, the design is 450 pixels wide, and (800 - 450) / 2 = 175 remains on each
// side.
TEST(Letterbox, FitsTheDesignSpaceAndMapsBack) {
  struct Case {
    int w, h;
    float scale, offX, offY;
  } cases[] = {{450, 800, 0.625f, 0, 0}, {720, 1280, 1, 0, 0}, {800, 800, 0.625f, 175, 0}, {900, 3200, 1.25f, 0, 800}};
  for (const auto& c : cases) {
    const auto box = eng::Letterbox::For(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.offsetX, c.offX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.offsetY, c.offY) << c.w << "x" << c.h;
    // Design space has its origin in the centre and y pointing up, while pixels count down from
    // the top left, so the corner of the fitted area is (-360, 640).
    const Vec2 topLeft = box.ToDesign(c.offX, c.offY);
    EXPECT_FLOAT_EQ(topLeft.x, -360);
    EXPECT_FLOAT_EQ(topLeft.y, 640);
    const Vec2 centre = box.ToPixels().Apply({0, 0});
    EXPECT_FLOAT_EQ(centre.x, c.w / 2.f);
    EXPECT_FLOAT_EQ(centre.y, c.h / 2.f);
  }
}

TEST(FontLibrary, FindsTheSimplifiedChineseFace) {
  const eng::FontFace face = eng::FontLibrary::FindChineseFace();
  EXPECT_FALSE(face.file.empty());
  // Noto Sans CJK's collection carries Simplified Chinese as its third face.
  if (face.file.find("NotoSansCJK") != std::string::npos) {
    // Face indices count from zero, so the third face is 2.
    EXPECT_EQ(face.index, 2);
  }
}

// The widget test screen: everything the renderer does, in one picture.
struct RenderScreen : ::testing::Test {
  // Members are destroyed in reverse order, so the harness with its scene goes before the log and
  // the sprites.
  FixtureSprites sprites;
  testing_support::LogCapture log;
  Harness h;
  eng::Node* ui = nullptr;
  eng::ScrollView* list = nullptr;

  void SetUp() override {
    ui = h.CreateRoot("ui");
    auto* bg = Box(ui, "bg", {0, 0}, {720, 1280})->AddComponent<eng::Image>();
    bg->color = eng::Color::FromBytes(0x9c, 0xd8, 0x6a);  // grass
    Picture(ui, "plain", {-200, 450}, {200, 200}, "halves");
    Picture(ui, "mirrored", {200, 450}, {200, 200}, "halves")->node().localScale = {-1, 1, 1};
    Picture(ui, "grey", {-200, 200}, {200, 200}, "halves")->SetGrey(true);
    auto* tinted = Picture(ui, "tinted", {200, 200}, {200, 200}, "dot");
    tinted->color = {1, 1, 1, 0.5f};
    Picture(ui, "turned", {0, 330}, {100, 60}, "halves")->node().localRotation = 90;
    // The fixture has no such sprite. Drawing it gives the placeholder and one logged error, which
    // the tests that draw this screen look for.
    Picture(ui, "missing", {-250, -40}, {120, 120}, "no_such_sprite");
    eng::Node* barNode = Box(ui, "bar", {120, -40}, {300, 40});
    barNode->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0x50, 0x30, 0x20);
    auto* fill = Picture(barNode, "fill", {0, 0}, {300, 40}, "bar", "character");
    // The bar spans x from -30 to 270, so at one half the fill ends at x = 120. The probes at 20
    // and 220 lie well on either side of that edge.
    barNode->AddComponent<eng::ProgressBar>(fill)->SetValue(0.5f);
    auto* title = Box(ui, "title", {0, 580}, {700, 80})->AddComponent<eng::Text>("金币 12.5万 领取奖励", 56);
    title->color = eng::Color::FromBytes(0x6b, 0x3a, 0x12);

    eng::Node* view = Box(ui, "list", {0, -380}, {600, 400});
    view->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0xf5, 0xe6, 0xc8);
    view->AddComponent<eng::RectMask>();
    eng::Node* content = Box(view, "content", {0, 0}, {600, 1200});
    list = view->AddComponent<eng::ScrollView>(content);
    for (int i = 0; i < 12; ++i) {
      // Rows are 90 high at a spacing of 100, and the first one's top lies 5 below the content's
      // top, at 595 of 600.
      eng::Node* row = Box(content, "row" + std::to_string(i), {0, 550.f - 100.f * i}, {560, 90});
      row->AddComponent<eng::Image>()->color =
          i % 2 ? eng::Color::FromBytes(0xe0, 0x40, 0x30) : eng::Color::FromBytes(0x30, 0x60, 0xe0);
      row->AddComponent<eng::Button>();
      Box(row, "label", {0, 0}, {560, 90})->AddComponent<eng::Text>("第" + std::to_string(i + 1) + "天 签到", 36);
    }
    // The viewport's top is at -380 + 200 = -180. Scrolled by 50, the content's top is at -130 and
    // the first row spans -135 to -225, so the clip runs through its middle. The probes 8 above
    // and 8 below -180 rely on this.
    list->SetContentOffset({0, 50});  // the first row is half out of view: it must be cut at the edge
  }
};

TEST_F(RenderScreen, DrawsTransformsGreyFillClipAndChineseText) {
  const std::string path = h.Screenshot("widget_screen");
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(log.ExpectError("sprite not found: ui/no_such_sprite"));
  Png png(path);
  ASSERT_TRUE(png.ok());
  ASSERT_EQ(png.w(), 450);
  ASSERT_EQ(png.h(), 800);
  // Points are in design coordinates. The grey values are the usual luma weights: 0.299 * 255 is
  // 76 for red and 0.114 * 255 is 29 for blue. At half alpha the expected colour is the mean of
  // sprite and grass. A rotation of 90 is counter-clockwise, which takes the left, red half to the
  // bottom.
  struct Probe {
    const char* what;
    Vec2 at;
    int r, g, b;
  } probes[] = {
      {"background", {0, -640 + 20}, 0x9c, 0xd8, 0x6a},
      {"left half red", {-250, 450}, 255, 0, 0},
      {"right half blue", {-150, 450}, 0, 0, 255},
      {"mirrored: blue on the left", {150, 450}, 0, 0, 255},
      {"mirrored: red on the right", {250, 450}, 255, 0, 0},
      {"grey red", {-250, 200}, 76, 76, 76},
      {"grey blue", {-150, 200}, 29, 29, 29},
      {"half-transparent green over grass", {200, 200}, (0x30 + 0x9c) / 2, (0xc0 + 0xd8) / 2, (0x40 + 0x6a) / 2},
      {"turned 90: red at the bottom", {0, 330 - 30}, 255, 0, 0},
      {"turned 90: blue at the top", {0, 330 + 30}, 0, 0, 255},
      {"bar filled on the left", {120 - 100, -40}, 0xf8, 0xc0, 0x4a},
      {"bar empty on the right", {120 + 100, -40}, 0x50, 0x30, 0x20},
      {"row cut at the viewport's top", {-200, -180 - 8}, 0x30, 0x60, 0xe0},
      {"nothing above the viewport", {-200, -180 + 8}, 0x9c, 0xd8, 0x6a},
  };
  for (const auto& p : probes) {
    const Rgba c = png.AtDesign(p.at.x, p.at.y);
    EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << p.what << ": " << c;
  }
  // The placeholder is a magenta and black checker.
  int magenta = 0, black = 0;
  // Samples a 21 x 21 grid that stays 10 units inside the 120-unit square. Asking for more than 50
  // hits of both colours among the 441 rules out a plain fill of either one.
  for (int dy = -50; dy <= 50; dy += 5)
    for (int dx = -50; dx <= 50; dx += 5) {
      const Rgba c = png.AtDesign(-250.f + dx, -40.f + dy);
      magenta += Near(c, 255, 0, 255, 20);
      black += Near(c, 0, 0, 0, 20);
    }
  EXPECT_GT(magenta, 50);
  EXPECT_GT(black, 50);
  // The title is drawn in the text colour (a CJK font draws strokes, a missing one draws nothing).
  int ink = 0;
  // Walks one horizontal line through the middle of the title. Only a few of its 301 samples need
  // to hit a stroke, as the exact glyph shapes depend on the font found.
  for (int dx = -300; dx <= 300; dx += 2) ink += Near(png.AtDesign(static_cast<float>(dx), 580), 0x6b, 0x3a, 0x12, 30);
  EXPECT_GT(ink, 10);
}

TEST_F(RenderScreen, TexturesAreMadeOnceAndMissingSpritesReportedOnce) {
  h.Screenshot("cache_first");
  eng::Renderer& r = h.window()->renderer();
  // Taken by value: the counters go on changing in the renderer while this copy stays as the
  // baseline for the comparisons below.
  const auto first = r.stats();
  EXPECT_GT(first.textsMade, 0u);
  std::vector<eng::Node*> roots = eng::SceneInput::RootsOf(h.scene());
  for (int i = 0; i < 30; ++i) h.window()->Draw(roots);
  EXPECT_EQ(r.stats().textsMade, first.textsMade);
  EXPECT_EQ(r.stats().spritesMade, first.spritesMade);
  // The missing sprite was drawn in the screenshot and in the 30 frames after it, yet a single
  // error was logged.
  EXPECT_EQ(log.Errors().size(), 1u);
  log.ExpectError("sprite not found: ui/no_such_sprite");

  h.Find("ui/title")->GetComponent<eng::Text>()->text = "金币 12.6万";
  h.window()->Draw(roots);
  // Only the changed title needs a new texture; the row labels keep theirs.
  EXPECT_EQ(r.stats().textsMade, first.textsMade + 1);
  // A fade changes only alpha: no new text texture.
  h.Find("ui/title")->GetComponent<eng::Text>()->color.a = 0.3f;
  h.window()->Draw(roots);
  EXPECT_EQ(r.stats().textsMade, first.textsMade + 1);
  // Old texts are let go once they have not been drawn for a while.
  r.keepFrames = 5;
  // The changed title left its old texture in the cache as an extra one. 120 frames are far more
  // than the 5 an undrawn text is kept, so the cache must be back to its first size at most.
  for (int i = 0; i < 120; ++i) h.window()->Draw(roots);
  EXPECT_LE(r.stats().textsCached, first.textsCached);
}

TEST_F(RenderScreen, HarnessClicksGoThroughRoutingAndAMaskStopsThem) {
  int clicked = 0;
  h.Find("ui/list/content/row1")->GetComponent<eng::Button>()->AddListener([&] { ++clicked; });
  EXPECT_TRUE(h.Click("ui/list/content/row1"));
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(h.TextOf("ui/list/content/row1"), "第2天 签到");
  // The last row's centre lies at -130 - 1150 = -1280, far below the viewport's bottom at -580.
  // Click reports false when the target cannot be reached.
  EXPECT_FALSE(h.Click("ui/list/content/row11"));  // scrolled out of view: clipped
  eng::Node* mask = h.CreateRoot("mask");
  mask->AddComponent<eng::InputBlocker>();
  // The row is still in view, but the blocker sits on a root created later and takes the click
  // first.
  EXPECT_FALSE(h.Click("ui/list/content/row1"));
  mask->SetActive(false);
  EXPECT_FALSE(h.IsVisible("mask"));
  EXPECT_TRUE(h.IsVisible("ui/list/content/row1"));
  EXPECT_FALSE(h.IsVisible("ui/nothing"));
  // The drag starts inside the viewport and ends above it, and the list must follow it all the
  // way. Starting from offset 50, moving 300 gives the 350 checked below; the longest possible
  // scroll is 1200 - 400 = 800, so no limit interferes.
  h.Drag({0, -400}, {0, -100}, 10);  // 300 further down, and a little more as it coasts
  EXPECT_GE(list->contentOffset().y, 350);
  EXPECT_GT(list->velocity().y, 0);
  // Still the one click from the beginning: neither the masked click nor the drag pressed this
  // row.
  EXPECT_EQ(clicked, 1);
}

TEST(RunOptions, ReadsTheRunnerArgumentsAndLeavesTheRest) {
  std::vector<std::string> args = {"farm", "--data-dir", "player-data", "--headless", "--quit-after",
                                   "2.5",  "--size",     "600x900",     "--fast"};
  // FromArgs edits argc and argv in place, so it gets an array it may write to, with pointers into
  // args. The closing null matches what main receives and must still follow the last argument that
  // is left.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(args.size());
  const auto o = eng::RunOptions::FromArgs(argc, argv.data());
  EXPECT_EQ(o.mode, eng::RenderMode::Headless);
  ASSERT_TRUE(o.quitAfter);
  EXPECT_DOUBLE_EQ(*o.quitAfter, 2.5);
  EXPECT_EQ(o.width, 600);
  EXPECT_EQ(o.height, 900);
  EXPECT_TRUE(o.fast);
  ASSERT_EQ(argc, 3);
  EXPECT_STREQ(argv[1], "--data-dir");
  EXPECT_STREQ(argv[2], "player-data");
  EXPECT_EQ(argv[3], nullptr);

  // Each list breaks one rule: not a number, negative, value missing, no height, zero width, path
  // missing. The loop takes a copy because elements of an initializer list are const, while argv
  // needs writable characters.
  for (std::vector<std::string> bad : {std::vector<std::string>{"farm", "--quit-after", "soon"},
                                       {"farm", "--quit-after", "-1"},
                                       {"farm", "--quit-after"},
                                       {"farm", "--size", "600"},
                                       {"farm", "--size", "0x10"},
                                       {"farm", "--screenshot"}}) {
    std::vector<char*> v;
    for (auto& a : bad) v.push_back(a.data());
    v.push_back(nullptr);
    int n = static_cast<int>(bad.size());
    EXPECT_THROW(eng::RunOptions::FromArgs(n, v.data()), std::invalid_argument) << bad[1];
  }
}

// Counts its frames and the time it saw.
struct FrameCounter : eng::Component {
  int frames = 0;
  void Update(float) override { ++frames; }
};

TEST(Runner, HeadlessAndScreenshotRunsStopAfterTheirTime) {
  FixtureSprites sprites;
  {
    eng::Scene scene("run");
    scene.MakeCurrent();
    auto* counter = scene.CreateRoot("counter")->AddComponent<FrameCounter>();
    eng::RunOptions o;
    o.mode = eng::RenderMode::Headless;
    o.quitAfter = 1.0;
    o.fast = true;
    eng::Runner runner(o);
    EXPECT_EQ(runner.Run(), 0);
    // One second of run time comes to about 60 frames; one more or less is allowed for where the
    // end falls.
    EXPECT_NEAR(counter->frames, 60, 1);
    // The scene is a local of this block, so it must stop being the current one before it is
    // destroyed.
    eng::Scene::SetCurrent(nullptr);
  }
  {
    testing_support::LogCapture log;
    eng::Scene scene("shot");
    scene.MakeCurrent();
    eng::Node* root = scene.CreateRoot("ui");
    root->size = {720, 1280};
    root->AddComponent<eng::Image>("halves");
    const std::string path = Harness::ArtifactsDir() + "/runner_last_frame.png";
    // Removes a picture left by an earlier run, which could otherwise pass for this run's output.
    std::filesystem::remove(path);
    eng::RunOptions o;
    o.mode = eng::RenderMode::Screenshot;
    o.screenshotPath = path;
    o.quitAfter = 0.1;
    o.fast = true;
    eng::Runner runner(o);
    EXPECT_EQ(runner.Run(), 0);
    // 0.1 s at 60 frames a second is 6 frames.
    EXPECT_EQ(runner.framesRun(), 6);
    Png png(path);
    ASSERT_TRUE(png.ok());
    EXPECT_TRUE(Near(png.AtDesign(-200, 0), 255, 0, 0));
    EXPECT_TRUE(Near(png.AtDesign(200, 0), 0, 0, 255));
    eng::Scene::SetCurrent(nullptr);
  }
}

}  // namespace

namespace {

// Pushes platform events from inside the frame loop, as a player would produce them.
struct EventScript : eng::Component {
  int frame = 0;
  // The steps are two frames apart so that the loop can handle one before the next arrives: the
  // typed text needs the focus that the click gives.
  void Update(float) override {
    ++frame;
    SDL_Event e{};
    if (frame == 2) {  // a mouse click on the window's centre (450 x 800: design 0, 0)
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 225, 400};
      SDL_PushEvent(&e);
      e.type = SDL_MOUSEBUTTONUP;
      e.button.type = SDL_MOUSEBUTTONUP;
      e.button.state = SDL_RELEASED;
      SDL_PushEvent(&e);
    } else if (frame == 4) {  // typed text and a backspace for the focused field
      // SDL_Event is a union and still holds the mouse data, so it is cleared before another kind
      // of event is filled in.
      e = {};
      e.type = SDL_TEXTINPUT;
      std::snprintf(e.text.text, sizeof e.text.text, "%s", "李四x");
      SDL_PushEvent(&e);
      e = {};
      // The Backspace removes the trailing x, which leaves the two characters the test expects.
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_BACKSPACE;
      SDL_PushEvent(&e);
    } else if (frame == 6) {  // a touch at the top quarter (design y 320), then a second finger ignored
      e = {};
      e.type = SDL_FINGERDOWN;
      // Finger coordinates are fractions of the window: y = 0.25 is pixel 200 of 800, and 640 -
      // 200 / 0.625 = 320, the centre of the top button.
      e.tfinger = SDL_TouchFingerEvent{SDL_FINGERDOWN, 0, 1, 7, 0.5f, 0.25f, 0, 0, 1, 0};
      SDL_PushEvent(&e);
      SDL_Event second = e;
      // Another finger id at y = 0.75, which is design y -320, the bottom button. It goes down
      // while the first finger is still held, so the bottom button's count shows whether it was
      // ignored.
      second.tfinger.fingerId = 8;
      second.tfinger.y = 0.75f;
      SDL_PushEvent(&second);
      e.type = e.tfinger.type = SDL_FINGERUP;
      SDL_PushEvent(&e);
      second.type = second.tfinger.type = SDL_FINGERUP;
      SDL_PushEvent(&second);
    }
  }
};

TEST(Runner, TurnsMouseTouchAndTextEventsIntoWidgetInput) {
  FixtureSprites sprites;
  eng::Scene scene("events");
  scene.MakeCurrent();
  eng::Node* ui = scene.CreateRoot("ui");
  ui->AddComponent<EventScript>();
  eng::Node* field = Box(ui, "name", {0, 0}, {400, 80});
  field->AddComponent<eng::Image>();
  auto* input = field->AddComponent<eng::InputField>();
  int top = 0, bottom = 0;
  Box(ui, "top", {0, 320}, {200, 100})->AddComponent<eng::Button>()->AddListener([&] { ++top; });
  Box(ui, "bottom", {0, -320}, {200, 100})->AddComponent<eng::Button>()->AddListener([&] { ++bottom; });
  eng::RunOptions o;
  o.mode = eng::RenderMode::Screenshot;
  o.screenshotPath = Harness::ArtifactsDir() + "/runner_events.png";
  // Ten frames, enough for the events pushed in the sixth to be handled. The divisor is a double
  // because 10 / 60 in integers would be 0.
  o.quitAfter = 10 / 60.0;
  o.fast = true;
  eng::Runner runner(o);
  ASSERT_EQ(runner.Run(), 0);
  EXPECT_EQ(input->text(), "李四");
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 0);
  EXPECT_FALSE(input->focused());  // the touch elsewhere ended the edit
  eng::Scene::SetCurrent(nullptr);
}

}  // namespace

namespace {

// Columns (or rows) of the design rectangle around (x, y) that hold dark ink.
int InkBetween(const Png& png, float x0, float x1, float y0, float y1) {
  int ink = 0;
  for (float y = y0; y <= y1; y += 2)
    for (float x = x0; x <= x1; x += 2) ink += Near(png.AtDesign(x, y), 0, 0, 0, 60);
  return ink;
}

TEST(RenderText, AlignsAndWrapsInsideItsRectangle) {
  testing_support::LogCapture log;
  Harness h;
  eng::Node* ui = h.CreateRoot("ui");
  // Covers the whole design with a light ground, so the black text is the only thing InkBetween
  // can count. The checks for zero depend on it.
  Box(ui, "bg", {0, 0}, {720, 1280})->AddComponent<eng::Image>();
  auto add = [&](const char* name, float y, eng::Text::Align align, bool wrap, const char* text) {
    // All boxes are 600 wide and centred, so their edges are at x = -300 and 300; a box reaches
    // 100 above and below its y.
    auto* t = Box(ui, name, {0, y}, {600, 200})->AddComponent<eng::Text>(text, 40);
    t->color = eng::Color::Black();
    t->align = align;
    t->wrap = wrap;
  };
  add("left", 400, eng::Text::Align::Left, false, "左边");
  add("right", 150, eng::Text::Align::Right, false, "右边");
  // 32 full-width characters at size 40 take roughly 1280 units, more than two lines of 600, so
  // the text needs a third.
  add("wrapped", -200, eng::Text::Align::Left, true,
      "今天签到可以领取金币和红包，连续签到七天还有额外奖励，快来试试吧");
  const std::string path = h.Screenshot("text_align_wrap");
  ASSERT_FALSE(path.empty());
  Png png(path);
  ASSERT_TRUE(png.ok());
  EXPECT_GT(InkBetween(png, -300, -150, 380, 420), 20);  // left text at the left edge
  EXPECT_EQ(InkBetween(png, 0, 300, 380, 420), 0);
  EXPECT_GT(InkBetween(png, 150, 300, 130, 170), 20);  // right text at the right edge
  EXPECT_EQ(InkBetween(png, -300, 0, 130, 170), 0);
  // Wrapped: several lines, none wider than the rectangle.
  EXPECT_GT(InkBetween(png, -300, 300, -160, -110), 20);
  // The box spans y from -300 to -100. Ink near its bottom as well as near its top shows that the
  // text really broke into lines.
  EXPECT_GT(InkBetween(png, -300, 300, -290, -240), 20);
  // The strip between the box's right edge and the design's edge at 360, where a line that was not
  // wrapped would run on.
  EXPECT_EQ(InkBetween(png, 305, 360, -300, -100), 0);
}

}  // namespace

namespace {

// Loads another scene at its third frame (as the scene loader does) and clicks at its fifth.
struct SceneSwitch : eng::Component {
  // Borrowed from the test, which has to set it before the third update.
  eng::Scene* next = nullptr;
  int frame = 0;
  void Update(float) override {
    if (++frame == 3) next->MakeCurrent();
  }
};
struct ClickLater : eng::Component {
  int frame = 0;
  void Update(float) override {
    // Counts only the updates of its own scene, which begin once that scene is current, so the
    // click cannot come before the switch. The test for exactly 2 sends it once.
    if (++frame != 2) return;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 225, 400};
    SDL_PushEvent(&e);
    e.button.type = e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
  }
};

TEST(Runner, FollowsTheCurrentSceneAcrossALoad) {
  // Both scenes carry a button over the whole design, so a click in the centre hits one in either
  // of them. The two counters then tell which scene the runner sent it to.
  eng::Scene start("start"), main("main");
  start.MakeCurrent();
  int oldClicks = 0, newClicks = 0;
  eng::Node* a = start.CreateRoot("ui");
  a->size = {720, 1280};
  a->AddComponent<eng::Button>()->AddListener([&] { ++oldClicks; });
  a->AddComponent<SceneSwitch>()->next = &main;
  eng::Node* b = main.CreateRoot("ui");
  b->size = {720, 1280};
  b->AddComponent<eng::Button>()->AddListener([&] { ++newClicks; });
  b->AddComponent<ClickLater>();
  eng::RunOptions o;
  o.mode = eng::RenderMode::Screenshot;
  o.screenshotPath = Harness::ArtifactsDir() + "/runner_scene_load.png";
  // Eight frames cover the switch in the third, the click pushed two updates later and its
  // handling after that.
  o.quitAfter = 8 / 60.0;
  o.fast = true;
  eng::Runner runner(o);
  ASSERT_EQ(runner.Run(), 0);
  EXPECT_EQ(oldClicks, 0);
  EXPECT_EQ(newClicks, 1);
  // Both scenes are locals, so the current scene is cleared before they are destroyed.
  eng::Scene::SetCurrent(nullptr);
}

}  // namespace
