// The toast (TipsView), its place as the game's Tips port, the message screen (TipsPage) and the
// localised labels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "common/Resources.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "services/SDKManager.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldRoot.h"
#include "ui/AtlasManager.h"
#include "ui/TipsPage.h"
#include "ui/TipsView.h"
#include "ui/UILocalize.h"
#include "ui/UIManager.h"

using testing_support::FakeNative;
using testing_support::Harness;

namespace {

// Builds a toast by hand, with text and plate as siblings under one root, and drives it through
// harness frames. The tests pin one timeline: half a second held, one second rising and fading,
// hidden 1.5 s after Show.
class TipsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Node* root = h.CreateRoot("Tips");
    eng::Node* bg = root->CreateChild("Bg");
    bg->size = {500, 80};
    plate = bg->AddComponent<eng::Image>("ui_bg_tips");
    // Grey and mostly transparent here, and yellow for the text below, so that finding white and
    // black after Show proves both colours were set anew.
    plate->color = {0.5f, 0.5f, 0.5f, 0.3f};
    eng::Node* t = root->CreateChild("TipsText");
    t->size = {480, 60};
    text = t->AddComponent<eng::Text>("", 30);
    text->color = {1, 1, 0, 1};
    view = root->AddComponent<TipsView>(text, plate, 1.0f);
  }
  float Y() const { return text->node().localPosition.y; }
  // True only when both nodes are active, so a false result does not tell which of the two is
  // hidden.
  bool Shown() const { return text->node().activeSelf() && plate->node().activeSelf(); }

  Harness h;
  testing_support::LogCapture log;
  // Plain pointers into the harness's node tree; they dangle once the Tips root is destroyed.
  eng::Text* text = nullptr;
  eng::Image* plate = nullptr;
  TipsView* view = nullptr;
};

TEST_F(TipsViewTest, HiddenAtCreation) {
  EXPECT_FALSE(text->node().activeSelf());
  EXPECT_FALSE(plate->node().activeSelf());
  EXPECT_FALSE(view->showing());
}

TEST_F(TipsViewTest, HoldsThenRisesAndFadesThenHides) {
  view->Show("hello", {10, 20, 0});
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(view->showing());
  EXPECT_EQ(text->text, "hello");
  EXPECT_EQ(text->color, eng::Color::Black());
  EXPECT_EQ(plate->color, eng::Color::White());  // the plate always starts opaque white
  h.Step(0.45f);
  EXPECT_FLOAT_EQ(Y(), 20);  // holding
  EXPECT_FLOAT_EQ(text->color.a, 1);
  h.Step(0.55f);  // 1 s after Show: half way up, half transparent
  // The rise starts from the position given to Show, y = 20, not from zero. Half of the one-second
  // fade has passed, so alpha is 1 - 0.5.
  EXPECT_NEAR(Y(), 20 + 60, 0.5f);
  EXPECT_NEAR(text->color.a, 0.5f, 0.01f);
  EXPECT_NEAR(plate->color.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(text->node().localPosition.x, 10);
  EXPECT_FLOAT_EQ(plate->node().localPosition.y, Y());
  h.Step(0.5f);  // the first frame at 1.5 s hides it
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(view->showing());
  // Hiding also resets the alpha and the position, so a finished tip leaves no trace of its fade
  // or offset on the text.
  EXPECT_FLOAT_EQ(text->color.a, 1);
  EXPECT_EQ(text->node().localPosition, (eng::Vec3{0, 0, 0}));
}

TEST_F(TipsViewTest, OneFrameBeforeTheEndItIsStillShowing) {
  view->Show("x");
  // At 60 frames a second the 1.5 s lifetime is 90 frames, so frame 89 is the last one on which
  // the tip is visible.
  h.StepFrames(89);
  EXPECT_TRUE(view->showing());
  h.StepFrames(1);
  EXPECT_FALSE(view->showing());
}

TEST_F(TipsViewTest, FirstTipKeepsTheColourPassedInIncludingAlpha) {
  view->Show("faint", {0, 0, 0}, {1, 0, 0, 0.4f});
  // Still inside the half-second hold, so the 0.4 alpha is the caller's own and not the work of
  // the fade.
  h.Step(0.45f);
  EXPECT_EQ(text->color, (eng::Color{1, 0, 0, 0.4f}));
  h.Step(1.1f);
  EXPECT_EQ(text->color, (eng::Color{1, 0, 0, 1}));  // left opaque for the next tip
}

TEST_F(TipsViewTest, SecondTipCutsTheFirstShortAndIsOpaque) {
  view->Show("first");
  h.Step(0.2f);
  // 0.6 s after Show, a tenth of a second into the fade, which begins at 0.5 s.
  h.Step(0.4f);  // the first is fading now: its colour is partly transparent
  ASSERT_LT(text->color.a, 1);
  view->Show("second");  // takes the text's current, faded colour
  EXPECT_EQ(text->text, "second");
  EXPECT_FLOAT_EQ(text->color.a, 1);
  EXPECT_FLOAT_EQ(Y(), 0);
  // The first tip would be 1.05 s old by now and well into its rise, so a y of zero shows that its
  // animation no longer moves the text.
  h.Step(0.45f);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Y(), 0);  // the second holds its full half second
  // 1.55 s after the second Show, just past its own lifetime.
  h.Step(1.1f);
  EXPECT_FALSE(Shown());
}

// Unlike the test above, the first tip is replaced while it is still holding, before its fade has
// begun.
TEST_F(TipsViewTest, TwoTipsAFifthOfASecondApart) {
  view->Show("first");
  h.Step(0.2f);
  view->Show("second");
  EXPECT_EQ(text->text, "second");
  EXPECT_TRUE(Shown());
  // 0.65 s after the first tip but only 0.45 s after the second: a leftover fade from the first
  // would already show here.
  h.Step(0.45f);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_FLOAT_EQ(text->color.a, 1);
  // The first tip's end, 1.5 s after its Show, falls within this step. The text must survive it,
  // because the second tip ends 0.2 s later.
  h.Step(1.0f);  // 1.45 s after the second: still fading, not yet gone
  EXPECT_TRUE(Shown());
  h.Step(0.1f);
  EXPECT_FALSE(Shown());
}

TEST_F(TipsViewTest, IsTheTipsPortWhileItExists) {
  Tips::Show("from the game");
  EXPECT_EQ(text->text, "from the game");
  EXPECT_TRUE(view->showing());
  h.CreateRoot("other");  // destroying the view gives the port back
  h.Find("Tips")->Destroy();
  h.StepFrames(1);
  // With the view gone the tip goes to the log instead. Only the log may be checked from here on,
  // as text and view no longer exist.
  Tips::Show("after");
  EXPECT_TRUE(log.Has("tip: after"));
}

TEST_F(TipsViewTest, ShowByKeyLocalisesAndFormats) {
  eng::Node langNode("lang");
  // The view is never handed this component; ShowByKey finds the running instance by itself, so it
  // has to exist before the call.
  auto* lang = langNode.AddComponent<LocalizationManager>();
  lang->RefreshDic("cool = 冷却中，请{0}秒后再试\n");
  view->ShowByKey("cool", {3});
  EXPECT_EQ(text->text, "冷却中，请3秒后再试");
  // A missing key is shown as its own text, and the lookup logs an error.
  view->ShowByKey("no_such_key");
  EXPECT_EQ(text->text, "no_such_key");
  EXPECT_TRUE(log.Has("can not find key in zhhans.txt, key : no_such_key"));
  log.ExpectErrorContaining("no_such_key");
}

// Puts the message screen under a real UIManager, with the game's managers behind it and a fake
// native side that counts the ad calls. Opening the screen holds its buttons for 2.5 s, which the
// tests measure to within 0.1 s.
class TipsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TableManager::GetDataFromJson({"Config", *eng::Resources::LoadText("Config/Config.json")});
    native = FakeNative::Install();
    root = testing_support::WorldRoot(h);
    sdk = &root->sdk();
    eng::Node* ui = h.CreateRoot("UI");
    eng::Node* page = ui->CreateChild("ui_tips");
    page->size = {600, 400};
    page->AddComponent<eng::Image>("ui_bg_popup");
    eng::Node* des = page->CreateChild("Des");
    des->size = {500, 200};
    label = des->AddComponent<eng::Text>();
    sure = AddButton(page, "SureBtn", {0, -120});
    close = AddButton(page, "CloseBtn", {260, 160});
    page->SetActive(false);
    // Both buttons have the same type, so swapping them would still compile; the confirm button
    // comes first.
    tips = page->AddComponent<TipsPage>(sure, close, label);
    manager = ui->AddComponent<UIManager>(std::vector<UIBase*>{tips}, std::vector<UIBase*>{});
  }
  // The table registry is global and the per-test reset in TestMain does not touch it, so the
  // Config loaded above is dropped here.
  void TearDown() override { TableManager::Clear(); }
  eng::Button* AddButton(eng::Node* parent, const std::string& name, eng::Vec2 pos) {
    eng::Node* n = parent->CreateChild(name);
    n->localPosition = {pos.x, pos.y, 0};
    n->size = {160, 70};
    // The held state is read from this image's grey flag as well as from the button's interactable
    // flag.
    n->AddComponent<eng::Image>("ui_btn_yellow");
    return n->AddComponent<eng::Button>();
  }

  Harness h;
  std::unique_ptr<GameRoot> root;  // after the harness: it ends first
  testing_support::LogCapture log;
  FakeNative* native = nullptr;
  SDKManager* sdk = nullptr;
  eng::Text* label = nullptr;
  eng::Button* sure = nullptr;
  eng::Button* close = nullptr;
  TipsPage* tips = nullptr;
  UIManager* manager = nullptr;
};

TEST_F(TipsPageTest, ShowsTheMessageAndHoldsTheButtonsWhileTheFeedAdSettles) {
  TipsPage::Show("网络异常");
  EXPECT_EQ(label->text, "网络异常");
  EXPECT_EQ(native->CountOf("showFeedAd"), 1u);
  // The two buttons are held differently: the confirm button stays visible but grey and dead,
  // while the close button is hidden altogether.
  EXPECT_FALSE(sure->interactable);
  EXPECT_TRUE(sure->node().GetComponent<eng::Image>()->grey());
  EXPECT_FALSE(close->node().activeSelf());
  // 2.4 s is just short of the delay and the next 0.1 s completes it, so the pair of steps
  // brackets the release at 2.5 s.
  h.Step(2.4f);
  EXPECT_FALSE(h.Click("UI/ui_tips/SureBtn"));
  h.Step(0.1f);
  EXPECT_TRUE(sure->interactable);
  EXPECT_TRUE(close->node().activeSelf());
  EXPECT_TRUE(h.Click("UI/ui_tips/CloseBtn"));
  EXPECT_FALSE(h.IsVisible("UI/ui_tips"));
  EXPECT_EQ(native->CountOf("closeFeedAd"), 1u);
}

TEST_F(TipsPageTest, InAuditModeNoAdIsRequestedYetTheButtonsWait) {
  sdk->SetInAudit(true);
  // Opened by name through the manager rather than by TipsPage::Show; the number passed as
  // argument ends up as the label's text.
  manager->ShowUI("ui_tips", {42});
  EXPECT_EQ(label->text, "42");
  EXPECT_EQ(native->CountOf("showFeedAd"), 0u);
  EXPECT_FALSE(sure->interactable);
  EXPECT_FALSE(close->node().activeSelf());
  h.Step(2.4f);
  EXPECT_FALSE(sure->interactable);
  h.Step(0.1f);
  EXPECT_TRUE(sure->interactable);
  EXPECT_TRUE(close->node().activeSelf());
  EXPECT_TRUE(h.Click("UI/ui_tips/SureBtn"));
  EXPECT_FALSE(h.IsVisible("UI/ui_tips"));
  EXPECT_EQ(native->CountOf("closeFeedAd"), 0u);  // no ad was shown, none is closed
}

// The first opening's late release belongs to that opening: a page closed and shown again within the
// delay holds its buttons for the second opening's whole delay, with an ad and in audit mode alike.
TEST_F(TipsPageTest, ShownAgainWithinTheDelayItHoldsForTheWholeDelayAgain) {
  for (const bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "with an ad");
    sdk->SetInAudit(audit);
    // Longer than the 2.5 s hold, so no delayed release from an earlier round can reach this one.
    h.Step(3);
    TipsPage::Show("first");
    h.Step(1.5f);
    manager->CloseUI();
    TipsPage::Show("second");
    // This step ends 3.0 s after the first opening, past its release at 2.5 s. The second opening
    // began at 1.5 s and holds until 4.0 s.
    h.Step(1.5f);  // the first opening's release is due now
    EXPECT_FALSE(sure->interactable);
    EXPECT_FALSE(close->node().activeSelf());
    // Now 2.6 s into the second opening, so its own release has run.
    h.Step(1.1f);
    EXPECT_TRUE(sure->interactable);
    EXPECT_TRUE(close->node().activeSelf());
    manager->CloseUI();
  }
}

// The check is mostly that the 3 s step completes, as it runs past the 2.5 s release. Every widget
// pointer of the fixture under UI is dead after the destroy, so only the tree is queried.
TEST_F(TipsPageTest, DelayedReleaseAfterTheScreenIsGoneDoesNothing) {
  TipsPage::Show("bye");
  h.Find("UI")->Destroy();
  h.StepFrames(1);
  h.Step(3);  // the bridge's delayed action still runs; it must not touch the dead screen
  EXPECT_EQ(h.Find("UI"), nullptr);
}

// Covers a known key, an unknown key and a node without a text widget in a single frame.
TEST(UILocalizeTest, LabelGetsItsTextAtStart) {
  Harness h;
  testing_support::LogCapture log;
  eng::Node* root = h.CreateRoot("root");
  root->AddComponent<LocalizationManager>()->RefreshDic("btn_ok = 确定\n");
  eng::Node* a = root->CreateChild("a");
  auto* known = a->AddComponent<eng::Text>("placeholder");
  a->AddComponent<UILocalize>("btn_ok");
  eng::Node* b = root->CreateChild("b");
  auto* unknown = b->AddComponent<eng::Text>();
  b->AddComponent<UILocalize>("missing_key");
  root->CreateChild("c")->AddComponent<UILocalize>("btn_ok");  // no text widget: nothing to do
  // Adding the component changes nothing yet; the lookup waits for the first frame, so the
  // dictionary only has to be filled before then.
  EXPECT_EQ(known->text, "placeholder");
  h.StepFrames(1);
  EXPECT_EQ(known->text, "确定");
  EXPECT_EQ(unknown->text, "missing_key");
  log.ExpectErrorContaining("missing_key");
}

}  // namespace
