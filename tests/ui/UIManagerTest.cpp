// The screen manager: both layers, the history, the click report and the click sound.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "services/SDKManager.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "ui/AudioManager.h"
#include "ui/UIBase.h"
#include "ui/UIItemBase.h"
#include "ui/UIManager.h"

using testing_support::FakeNative;
using testing_support::Harness;

namespace {

// A screen that writes down what the manager does to it.
class ProbeScreen : public UIBase {
 public:
  // The log is borrowed from the fixture and shared by all its probes, so the entries of different
  // screens land in one list in the order they happened.
  explicit ProbeScreen(std::vector<std::string>* log) : log_(log) {}
  void Init() override { log_->push_back(name() + ".Init"); }
  // Only the first argument is recorded, and an empty argument list gives "OnEnter()". The entry
  // is written before the hook runs, so whatever the hook opens is logged after it.
  void OnEnter(const UIArgs& obj) override {
    UIBase::OnEnter(obj);
    log_->push_back(name() + ".OnEnter(" + (obj.empty() ? std::string() : UIArgText(obj[0])) + ")");
    if (whenEntered) whenEntered();
  }
  void OnAfterShow() override { log_->push_back(name() + ".OnAfterShow"); }
  // Logged before the hook for the same reason: a screen opened by whenClosed shows up after this
  // OnClose, which is the order the sequence table compares.
  void OnClose() override {
    log_->push_back(name() + ".OnClose");
    if (whenClosed) whenClosed();
  }

  std::function<void()> whenEntered;  // runs at the end of OnEnter
  std::function<void()> whenClosed;   // runs at the end of OnClose

 private:
  std::vector<std::string>* log_;
};

class UIManagerTest : public ::testing::Test {
 public:  // the sequence tables below drive the fixture from outside
  // The manager comes last because it takes the finished screen lists. Creating it already runs
  // Init on the probes, so each test starts with six entries in the log; a test that compares
  // later calls has to empty it with TakeLog first.
  void SetUp() override {
    native = FakeNative::Install();
    services = h.CreateRoot("services");
    sdk = services->AddComponent<SDKManager>();
    ui = h.CreateRoot("UI");
    std::vector<UIBase*> stacked, top;
    for (const char* name : {"ui_withdraw", "ui_rouletteAdCoins", "ui_task"}) stacked.push_back(AddScreen(name));
    for (const char* name : {"ui_crazy", "ui_doubleprofit", "ui_reward"}) top.push_back(AddScreen(name));
    manager = ui->AddComponent<UIManager>(stacked, top);
  }

  // Looks in the stacked layer first, then in the top one. The downcast holds because AddScreen
  // makes every registered screen a ProbeScreen. Callers dereference the result unchecked, so the
  // name must be registered in one of the layers.
  ProbeScreen* Probe(const std::string& name) {
    UIBase* ui = manager->FindUI(name);
    return static_cast<ProbeScreen*>(ui ? ui : manager->FindTopUI(name));
  }
  // The screens that are visible, stacked layer first, each layer in registration order.
  std::vector<std::string> VisibleScreens() {
    std::vector<std::string> names;
    // Asks for the node's own flag, not for what the manager believes, so the result can be held
    // against CurrentUI and CurrentTopUI.
    for (UIBase* s : manager->AllUI)
      if (s->node().activeSelf()) names.push_back(s->name());
    for (UIBase* s : manager->TopUI)
      if (s->node().activeSelf()) names.push_back(s->name());
    return names;
  }
  // What the manager believes against what is shown: empty when they agree.
  std::string Disagreement() {
    std::string out;
    // The comparison works both ways: a visible screen that is not current is reported, and so is
    // a current screen that is hidden.
    for (UIBase* s : manager->AllUI)
      if (s->node().activeSelf() != (manager->CurrentUI() == s)) out += s->name() + " visible but not current; ";
    // Checked only while a screen is current. A history without a current screen is allowed, as
    // after a request for an unknown name, but a current screen with an empty history is not.
    if (manager->CurrentUI() && (History().empty() || History().back() != manager->CurrentUI()->name()))
      out += "the top history entry is not the current screen's; ";
    for (UIBase* s : manager->TopUI)
      if (s->node().activeSelf() != (manager->CurrentTopUI() == s))
        out += s->name() + " shown but not the current popup; ";
    return out;
  }
  // The node is switched off before the probe is attached, so a screen starts hidden. The image
  // and button on CloseBtn give the click tests something to press.
  UIBase* AddScreen(const std::string& name) {
    eng::Node* n = ui->CreateChild(name);
    n->size = {600, 800};
    n->AddComponent<eng::Image>();
    eng::Node* btn = n->CreateChild("CloseBtn");
    btn->size = {80, 80};
    btn->AddComponent<eng::Image>();
    btn->AddComponent<eng::Button>();
    n->SetActive(false);
    return n->AddComponent<ProbeScreen>(&log);
  }
  bool Visible(const std::string& name) { return h.IsVisible("UI/" + name); }
  // Oldest entry first; the last one belongs to the current screen when there is one.
  std::vector<std::string> History() {
    std::vector<std::string> names;
    for (const auto& e : manager->History()) names.push_back(e._uiName);
    return names;
  }
  // Reading empties the log, so the next call returns only what happened since. The vector itself
  // stays in place, which keeps the probes' pointers valid.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  Harness h;
  testing_support::LogCapture capture;
  FakeNative* native = nullptr;
  eng::Node* services = nullptr;
  SDKManager* sdk = nullptr;
  eng::Node* ui = nullptr;
  UIManager* manager = nullptr;
  std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

TEST_F(UIManagerTest, InitialisesEveryScreenOnceInLayerOrder) {
  EXPECT_TRUE(manager->Inited());
  // SetUp has already built the manager, so this reads what its creation logged. The exact list
  // also proves that no screen was entered at that point.
  EXPECT_EQ(TakeLog(), (Strings{"ui_withdraw.Init", "ui_rouletteAdCoins.Init", "ui_task.Init", "ui_crazy.Init",
                                "ui_doubleprofit.Init", "ui_reward.Init"}));
  EXPECT_FALSE(manager->ShowingUI());
  EXPECT_FALSE(manager->ShowingTopUi());
}

TEST_F(UIManagerTest, ShowingTheVisibleScreenAgainChangesNothing) {
  TakeLog();
  manager->ShowUI("ui_task", {std::string("first")});
  // The second call is dropped whole: its argument never reaches OnEnter and no second history
  // entry is made, so a single close would be enough to leave the screen.
  manager->ShowUI("ui_task", {std::string("second")});
  EXPECT_EQ(History(), Strings{"ui_task"});
  EXPECT_EQ(TakeLog(), (Strings{"ui_task.OnEnter(first)", "ui_task.OnAfterShow"}));
  EXPECT_EQ(manager->CurrentUI()->name(), "ui_task");
}

TEST_F(UIManagerTest, ClosingBringsBackTheCoveredScreenWithItsFirstArguments) {
  TakeLog();
  manager->ShowUI("ui_withdraw", {std::string("A-args")});
  manager->ShowUI("ui_rouletteAdCoins", {std::string("B-args")});
  // A covered screen is only hidden. The log below has no OnClose for ui_withdraw here, unlike a
  // popup that gets replaced.
  EXPECT_FALSE(Visible("ui_withdraw"));
  EXPECT_TRUE(Visible("ui_rouletteAdCoins"));
  EXPECT_EQ(History(), (Strings{"ui_withdraw", "ui_rouletteAdCoins"}));

  // The closing screen hears OnClose before the one below is entered. That one gets a full OnEnter
  // and OnAfterShow again, with the arguments of its first showing, so OnEnter must cope with
  // being run more than once per opening.
  manager->CloseUI();
  EXPECT_TRUE(Visible("ui_withdraw"));
  EXPECT_FALSE(Visible("ui_rouletteAdCoins"));
  EXPECT_EQ(History(), Strings{"ui_withdraw"});
  EXPECT_EQ(TakeLog(),
            (Strings{"ui_withdraw.OnEnter(A-args)", "ui_withdraw.OnAfterShow", "ui_rouletteAdCoins.OnEnter(B-args)",
                     "ui_rouletteAdCoins.OnAfterShow", "ui_rouletteAdCoins.OnClose", "ui_withdraw.OnEnter(A-args)",
                     "ui_withdraw.OnAfterShow"}));

  // Nothing is left below, so the last close ends with no current screen and not with another
  // OnEnter.
  manager->CloseUI();
  EXPECT_EQ(TakeLog(), Strings{"ui_withdraw.OnClose"});
  EXPECT_FALSE(manager->ShowingUI());
  EXPECT_EQ(manager->CurrentUI(), nullptr);
}

TEST_F(UIManagerTest, ReturnHomeHidesEverythingAndForgetsTheHistory) {
  manager->ShowUI("ui_withdraw");
  manager->ShowUI("ui_rouletteAdCoins");
  TakeLog();
  manager->ReturnHome();
  EXPECT_FALSE(Visible("ui_withdraw"));
  EXPECT_FALSE(Visible("ui_rouletteAdCoins"));
  EXPECT_FALSE(manager->ShowingUI());
  EXPECT_EQ(manager->CurrentUI(), nullptr);
  EXPECT_TRUE(TakeLog().empty());  // no OnClose
  bool ran = false;
  // With no current screen and no history, closing still runs its callback, so a caller may rely
  // on it to continue. No screen hears anything and none comes back.
  manager->CloseUI([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(manager->CurrentUI(), nullptr);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(UIManagerTest, ShownScreenGoesFirstAmongSiblingsAndClosedOneLast) {
  manager->ShowUI("ui_task");
  // ui_task was created third, so index 0 shows that the manager moved it and did not merely
  // switch it on.
  EXPECT_EQ(h.Find("UI/ui_task")->SiblingIndex(), 0);
  manager->CloseUI();
  EXPECT_EQ(h.Find("UI/ui_task")->SiblingIndex(), static_cast<int>(ui->children().size()) - 1);
}

TEST_F(UIManagerTest, UnknownNameOnlyHidesTheVisibleScreenAndIsLoggedOnce) {
  manager->ShowUI("ui_withdraw");
  // An unregistered name still hides the current screen but adds no history entry, which leaves
  // ui_withdraw in the history with nothing visible.
  manager->ShowUI("ui_nosuch");
  manager->ShowUI("ui_nosuch");
  manager->ShowTopUi("ui_nosuch");
  manager->ShowTopUi("ui_task");  // a stacked screen is not a popup
  // Five shows give three messages: the repeated ui_nosuch is reported once for the stacked layer,
  // and the top layer reports the same name separately.
  EXPECT_EQ(capture.Infos(), (Strings{"screen is not registered in the stacked layer: ui_nosuch",
                                      "screen is not registered in the top layer: ui_nosuch",
                                      "screen is not registered in the top layer: ui_task"}));
  EXPECT_FALSE(Visible("ui_withdraw"));
  EXPECT_EQ(manager->CurrentUI(), nullptr);
  EXPECT_EQ(History(), Strings{"ui_withdraw"});
  // The history still knows it: a close brings it back.
  manager->CloseUI();
  // With no current screen the close removes no entry; it shows the last one again, so the history
  // keeps its length of one.
  EXPECT_TRUE(Visible("ui_withdraw"));
  EXPECT_EQ(History(), Strings{"ui_withdraw"});
}

TEST_F(UIManagerTest, ScreenOpenedWhileClosingKeepsItsEntryAndTheCoveredOne) {
  manager->ShowUI("ui_withdraw");
  manager->ShowUI("ui_rouletteAdCoins");
  // The callback opens ui_task while the close is still under way. The closed screen's entry must
  // go, the new one must stay, and ui_withdraw must remain underneath without being shown on top
  // of ui_task.
  manager->CloseUI([this] { manager->ShowUI("ui_task"); });
  EXPECT_TRUE(Visible("ui_task"));
  EXPECT_EQ(History(), (Strings{"ui_withdraw", "ui_task"}));
  manager->CloseUI();
  EXPECT_TRUE(Visible("ui_withdraw"));
  EXPECT_EQ(History(), Strings{"ui_withdraw"});
}

// A screen's own close code opening another screen, then the close that follows: afterwards what is
// visible, the history and the current screens agree, and nothing is left that no close can reach.
struct CloseChainCase {
  // Also used as the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Sets the scene, empties the log and then takes the step under test, so the expected log covers
  // that last step only.
  std::function<void(UIManagerTest&)> act;
  Strings log;      // what the screens heard during act
  Strings visible;  // after act
  Strings history;
  // One more close, to show that the state left by act can still be unwound.
  std::function<void(UIManagerTest&)> then;
  Strings visibleAfter;
  Strings historyAfter;
};

// GoogleTest finds this overload by argument type and prints the case by name; otherwise it would
// dump the bytes of the struct.
void PrintTo(const CloseChainCase& c, std::ostream* os) { *os << c.name; }

// Every case runs on a fresh fixture, so a hook set on a probe in one case cannot fire in another.
class UIManagerCloseChainTest : public UIManagerTest, public ::testing::WithParamInterface<CloseChainCase> {};

TEST_P(UIManagerCloseChainTest, LayersAgreeAfterEachStep) {
  const CloseChainCase& c = GetParam();
  c.act(*this);
  // The log has to be taken before the second step, whose own calls are not compared.
  EXPECT_EQ(TakeLog(), c.log);
  EXPECT_EQ(VisibleScreens(), c.visible);
  EXPECT_EQ(History(), c.history);
  EXPECT_EQ(Disagreement(), "");
  EXPECT_EQ(manager->ShowingTopUi(), manager->CurrentTopUI() != nullptr);
  c.then(*this);
  EXPECT_EQ(VisibleScreens(), c.visibleAfter);
  EXPECT_EQ(History(), c.historyAfter);
  EXPECT_EQ(Disagreement(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UIManagerCloseChainTest,
    ::testing::Values(
        CloseChainCase{"StackedCloseOpensAThird",
                       [](UIManagerTest& t) {
                         t.manager->ShowUI("ui_withdraw");
                         t.manager->ShowUI("ui_rouletteAdCoins");
                         // The hook fires inside CloseUI. From the history withdraw,
                         // rouletteAdCoins the result must be withdraw, task: the closing entry is
                         // removed, not the new one, and ui_withdraw is not entered in between.
                         t.Probe("ui_rouletteAdCoins")->whenClosed = [&t] { t.manager->ShowUI("ui_task"); };
                         t.TakeLog();
                         t.manager->CloseUI();
                       },
                       {"ui_rouletteAdCoins.OnClose", "ui_task.OnEnter()", "ui_task.OnAfterShow"},
                       {"ui_task"},
                       {"ui_withdraw", "ui_task"},
                       [](UIManagerTest& t) { t.manager->CloseUI(); },
                       {"ui_withdraw"},
                       {"ui_withdraw"}},
        CloseChainCase{"StackedCloseReopensTheScreenBelow",
                       [](UIManagerTest& t) {
                         t.manager->ShowUI("ui_withdraw", {std::string("first")});
                         t.manager->ShowUI("ui_rouletteAdCoins");
                         // The hook asks for the very screen the close would uncover. It must be
                         // entered once, with "again" and not "first", and keep a single entry; a
                         // duplicate would survive the close that follows.
                         t.Probe("ui_rouletteAdCoins")->whenClosed = [&t] {
                           t.manager->ShowUI("ui_withdraw", {std::string("again")});
                         };
                         t.TakeLog();
                         t.manager->CloseUI();
                       },
                       {"ui_rouletteAdCoins.OnClose", "ui_withdraw.OnEnter(again)", "ui_withdraw.OnAfterShow"},
                       {"ui_withdraw"},
                       {"ui_withdraw"},
                       [](UIManagerTest& t) { t.manager->CloseUI(); },
                       {},
                       {}},
        CloseChainCase{"PopupCloseOpensAnother",
                       [](UIManagerTest& t) {
                         t.manager->ShowTopUi("ui_crazy");
                         // The top layer has no history, so the popup opened here must simply
                         // outlast the close that triggered it.
                         t.Probe("ui_crazy")->whenClosed = [&t] { t.manager->ShowTopUi("ui_doubleprofit"); };
                         t.TakeLog();
                         t.manager->CloseTopUI();
                       },
                       {"ui_crazy.OnClose", "ui_doubleprofit.OnEnter()"},
                       {"ui_doubleprofit"},
                       {},
                       [](UIManagerTest& t) { t.manager->CloseTopUI(); },
                       {},
                       {}},
        CloseChainCase{"OnFinishedReopensTheUncoveredScreen",
                       [](UIManagerTest& t) {
                         t.manager->ShowUI("ui_withdraw", {std::string("first")});
                         t.manager->ShowUI("ui_rouletteAdCoins");
                         t.TakeLog();
                         // The same request as above, but from the callback. No OnEnter(first) is
                         // logged, so the callback has its say before the close would bring the
                         // covered screen back.
                         t.manager->CloseUI([&t] { t.manager->ShowUI("ui_withdraw", {std::string("again")}); });
                       },
                       {"ui_rouletteAdCoins.OnClose", "ui_withdraw.OnEnter(again)", "ui_withdraw.OnAfterShow"},
                       {"ui_withdraw"},
                       {"ui_withdraw"},
                       [](UIManagerTest& t) { t.manager->CloseUI(); },
                       {},
                       {}},
        CloseChainCase{"ReplacedPopupWhoseCloseOpensAThird",
                       [](UIManagerTest& t) {
                         t.manager->ShowTopUi("ui_crazy");
                         // Asking for ui_doubleprofit closes ui_crazy, whose hook opens ui_reward
                         // in the middle of that request. ui_reward is closed as well, and the
                         // popup originally asked for ends up visible.
                         t.Probe("ui_crazy")->whenClosed = [&t] { t.manager->ShowTopUi("ui_reward"); };
                         t.TakeLog();
                         t.manager->ShowTopUi("ui_doubleprofit");
                       },
                       // Each popup is closed in turn, so neither loses what it does on closing.
                       {"ui_crazy.OnClose", "ui_reward.OnEnter()", "ui_reward.OnClose", "ui_doubleprofit.OnEnter()"},
                       {"ui_doubleprofit"},
                       {},
                       [](UIManagerTest& t) { t.manager->CloseTopUI(); },
                       {},
                       {}}),
    [](const ::testing::TestParamInfo<CloseChainCase>& info) { return std::string(info.param.name); });

TEST_F(UIManagerTest, ScreenOpenedByAClosingScreenKeepsItsFeedAd) {
  manager->ShowUI("ui_withdraw");
  manager->ShowUI("ui_rouletteAdCoins");
  sdk->PlayFeedAd();
  Probe("ui_rouletteAdCoins")->whenClosed = [this] { manager->ShowUI("ui_task"); };
  // The second ad starts inside the nested ShowUI, before the outer CloseUI returns. A close count
  // of 2 would mean the outer close had taken down the new screen's ad.
  Probe("ui_task")->whenEntered = [this] { sdk->PlayFeedAd(); };
  manager->CloseUI();
  // The closing screen's ad went when the new screen covered it; the new screen's ad stays.
  EXPECT_EQ(native->CountOf("closeFeedAd"), 1u);
  EXPECT_TRUE(sdk->ShowingFeedAd());
}

TEST_F(UIManagerTest, TopLayerIsIndependentAndHasNoHistory) {
  manager->ShowUI("ui_withdraw");
  TakeLog();
  manager->CloseTopUI();  // nothing visible: nothing happens
  EXPECT_TRUE(TakeLog().empty());

  manager->ShowTopUi("ui_crazy", {1});
  manager->ShowTopUi("ui_doubleprofit", {2});
  EXPECT_FALSE(Visible("ui_crazy"));
  EXPECT_TRUE(Visible("ui_doubleprofit"));
  EXPECT_TRUE(Visible("ui_withdraw"));
  // The first popup is closed, not just hidden, so what it does on closing is not lost; top screens
  // get no OnAfterShow.
  EXPECT_EQ(TakeLog(), (Strings{"ui_crazy.OnEnter(1)", "ui_crazy.OnClose", "ui_doubleprofit.OnEnter(2)"}));
  EXPECT_EQ(History(), Strings{"ui_withdraw"});

  manager->CloseTopUI();
  EXPECT_EQ(TakeLog(), Strings{"ui_doubleprofit.OnClose"});
  EXPECT_FALSE(manager->ShowingTopUi());
  EXPECT_TRUE(Visible("ui_withdraw"));
  EXPECT_FALSE(manager->FindTopUI("ui_withdraw"));  // the layers do not share names
}

TEST_F(UIManagerTest, HidingAScreenClosesAFeedAdOnce) {
  manager->ShowUI("ui_withdraw");
  sdk->PlayFeedAd();
  manager->ShowUI("ui_task");  // covers: closes the ad
  manager->CloseUI();          // the ad is closed already
  manager->ShowTopUi("ui_crazy");
  sdk->PlayFeedAd();
  manager->CloseTopUI();
  // Two ads shown, two closed: one by covering ui_withdraw, one by closing the popup. The CloseUI
  // in between adds no call, and bringing ui_withdraw back does not start its ad again.
  EXPECT_EQ(native->CountOf("showFeedAd"), 2u);
  EXPECT_EQ(native->CountOf("closeFeedAd"), 2u);
}

TEST_F(UIManagerTest, ButtonClicksReportWindowAndButtonWithoutCloneSuffix) {
  // A list entry copied from a template inside a screen that is itself a copy.
  eng::Node* screen = ui->CreateChild("ui_sign(Clone)");
  screen->size = {600, 800};
  eng::Node* item = screen->CreateChild("Item(Clone)");
  item->size = {400, 100};
  eng::Node* btn = item->CreateChild("Btn(Clone)");
  btn->size = {100, 100};
  btn->AddComponent<eng::Image>();
  btn->AddComponent<eng::Button>();
  screen->AddComponent<ProbeScreen>(&log);
  item->AddComponent<UIItemBase>();
  h.StepFrames(1);

  ASSERT_TRUE(h.Click("UI/ui_sign(Clone)/Item(Clone)/Btn(Clone)"));
  const auto calls = native->CallsOf("uiEvent");
  ASSERT_EQ(calls.size(), 2u);  // the screen's report and the entry's
  EXPECT_EQ(calls[0].args, (eng::Native::Args{"ui_sign", "Btn"}));
  EXPECT_EQ(calls[1].args, (eng::Native::Args{"Item", "Btn"}));

  // The button's name is read at the click, the window's when the report was wired.
  btn->SetName("Renamed(Clone)(Clone)");
  ASSERT_TRUE(h.Click("UI/ui_sign(Clone)/Item(Clone)/Renamed(Clone)(Clone)"));
  // The first click made calls 0 and 1, so index 2 is the screen's report for the second click.
  // Both suffixes are stripped from the new name.
  EXPECT_EQ(native->CallsOf("uiEvent")[2].args, (eng::Native::Args{"ui_sign", "Renamed"}));
}

TEST_F(UIManagerTest, ButtonsUnderTheManagerPlayTheClickSound) {
  auto* audio = services->AddComponent<AudioManager>(AudioManager::LoadClips({"click"}));
  manager->ShowUI("ui_task");
  h.StepFrames(1);
  ASSERT_TRUE(h.Click("UI/ui_task/CloseBtn"));
  // One click leads to exactly one audio source, playing the "click" clip at full volume.
  ASSERT_EQ(audio->AudioSources().size(), 1u);
  EXPECT_EQ(audio->AudioSources()[0]->clip->name(), "click");
  EXPECT_FLOAT_EQ(audio->AudioSources()[0]->volume, 1.0f);
  EXPECT_EQ(native->CallsOf("uiEvent")[0].args, (eng::Native::Args{"ui_task", "CloseBtn"}));
}

// Traverse and StripClone are static, so these checks need neither the fixture nor a manager.
TEST(UIManagerStatic, TraverseVisitsNodeBeforeChildrenDepthFirst) {
  eng::Node root("a");
  eng::Node* b = root.CreateChild("b");
  b->CreateChild("c");
  root.CreateChild("d");
  std::string order;
  UIManager::Traverse(&root, [&](eng::Node* n) { order += n->name(); });
  EXPECT_EQ(order, "abcd");
  // A null start node is allowed and visits nothing, so the order string stays as it was.
  UIManager::Traverse(nullptr, [&](eng::Node*) { order += "!"; });
  EXPECT_EQ(order, "abcd");
  // Each "(Clone)" is removed, the one in the middle of the name as well as the one at the end.
  EXPECT_EQ(UIManager::StripClone("x(Clone)y(Clone)"), "xy");
}

}  // namespace
