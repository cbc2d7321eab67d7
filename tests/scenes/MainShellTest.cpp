// The main scene's screen shell, played through the real input path: the settings screen and its
// stored switches across a restart, the message screen, tips, and screens that block what lies
// beneath them (the heads-up display, the farm) and are blocked by the mask while a video is asked for.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/io/SettingsStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PointerDispatcher.h"
#include "engine/widgets/Toggle.h"
#include "scenes/MainShell.h"
#include "scenes/ScreenKit.h"
#include "services/SDKManager.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldRoot.h"
#include "ui/AudioManager.h"
#include "ui/Mask.h"
#include "ui/TipsPage.h"
#include "ui/TipsView.h"
#include "ui/UIManager.h"
#include "ui/UserCenterView.h"

using testing_support::FarmWorld;

namespace {

constexpr const char* kUserCenter = "UI/AllUI/ui_usercenter";
constexpr const char* kMusicToggle = "UI/AllUI/ui_usercenter/Panel/MusicRow/MusicToggle";
constexpr const char* kEffectToggle = "UI/AllUI/ui_usercenter/Panel/EffectRow/EffectToggle";
constexpr const char* kTipsPage = "UI/AllUI/ui_tips";
constexpr const char* kStore = "main/storeArea/btnStore";

size_t PlayingMain() {
  size_t n = 0;
  for (const auto& s : AudioManager::Instance()->AudioSources())
    if (s->IsPlaying() && s->clip && s->clip->name() == "main") ++n;
  return n;
}

// A game that can be quit and started again over the same stored settings file.
class MainShellSession : public FarmWorld {
 protected:
  void SetUp() override {
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(dir_.File("settings.db")));
    FarmWorld::SetUp();
  }
  void TearDown() override {
    FarmWorld::TearDown();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
  }
  // The main scene as the game enters it, with the music the scene loader starts.
  void Start() {
    Build(1.0f);
    AudioManager::Instance()->PlayMain();
  }
  void Restart() {
    FarmWorld::TearDown();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    SetUp();
    Start();
  }
  UIManager& ui() { return *UIManager::Instance(); }
  eng::Toggle& toggle(const char* path) { return *h_->Find(path)->GetComponent<eng::Toggle>(); }
  static int Stored(const char* key) { return eng::Settings().GetInt(key, -1); }

  testing_support::TempDir dir_;
};

TEST_F(MainShellSession, UserCenterShowsTheStoredSwitchesWithoutActingOnThemAndTheyOutliveARestart) {
  Start();
  ASSERT_EQ(PlayingMain(), 1u);
  const std::string nick = player().NickName;
  const std::string id = player().Id;

  // Opened with both switches on: nothing is stored and no second music starts.
  UserCenterView::Show();
  h_->StepFrames(1);
  EXPECT_TRUE(h_->IsVisible(kUserCenter));
  EXPECT_EQ(h_->TextOf("UI/AllUI/ui_usercenter/Panel/Player/Name"), nick);
  EXPECT_EQ(h_->TextOf("UI/AllUI/ui_usercenter/Panel/Player/Id"), id);
  EXPECT_TRUE(toggle(kMusicToggle).isOn());
  EXPECT_TRUE(toggle(kEffectToggle).isOn());
  EXPECT_TRUE(h_->IsVisible(std::string(kMusicToggle) + "/MusicOn"));
  EXPECT_FALSE(h_->IsVisible(std::string(kMusicToggle) + "/MusicOff"));
  EXPECT_EQ(PlayingMain(), 1u);
  EXPECT_EQ(Stored("sound"), -1);
  EXPECT_EQ(Stored("soundEffect"), -1);
  EXPECT_EQ(native_->CountOf("showFeedAd"), 1u);

  // The player switches music and effects off.
  ASSERT_TRUE(h_->Click(kMusicToggle));
  EXPECT_EQ(PlayingMain(), 0u);
  EXPECT_EQ(Stored("sound"), 1);
  EXPECT_FALSE(h_->IsVisible(std::string(kMusicToggle) + "/MusicOn"));
  EXPECT_TRUE(h_->IsVisible(std::string(kMusicToggle) + "/MusicOff"));
  ASSERT_TRUE(h_->Click(kEffectToggle));
  EXPECT_EQ(Stored("soundEffect"), 1);
  EXPECT_EQ(Stored("sound"), 1);
  EXPECT_TRUE(log_->Has("点击了音乐按钮False"));
  EXPECT_TRUE(log_->Has("点击了音效按钮False"));

  ASSERT_TRUE(h_->Click("UI/AllUI/ui_usercenter/Panel/CloseBtn"));
  EXPECT_FALSE(h_->IsVisible(kUserCenter));
  EXPECT_FALSE(ui().ShowingUI());
  EXPECT_EQ(native_->CallsOf("uiEvent").back().args, (eng::Native::Args{"ui_usercenter", "CloseBtn"}));
  EXPECT_EQ(native_->CountOf("closeFeedAd"), 1u);

  // The next start: no music, and the screen shows both switches off, still without acting.
  Restart();
  EXPECT_EQ(PlayingMain(), 0u);
  UserCenterView::Show();
  h_->StepFrames(1);
  EXPECT_EQ(h_->TextOf("UI/AllUI/ui_usercenter/Panel/Player/Name"), nick);
  EXPECT_FALSE(toggle(kMusicToggle).isOn());
  EXPECT_FALSE(toggle(kEffectToggle).isOn());
  EXPECT_TRUE(h_->IsVisible(std::string(kMusicToggle) + "/MusicOff"));
  EXPECT_FALSE(h_->IsVisible(std::string(kMusicToggle) + "/MusicOn"));
  EXPECT_TRUE(h_->IsVisible(std::string(kEffectToggle) + "/EffectOff"));
  EXPECT_EQ(PlayingMain(), 0u);

  // Music back on from the screen: it plays at once, effects stay off.
  ASSERT_TRUE(h_->Click(kMusicToggle));
  EXPECT_EQ(PlayingMain(), 1u);
  EXPECT_EQ(Stored("sound"), 0);
  EXPECT_EQ(Stored("soundEffect"), 1);
}

TEST_F(MainShellSession, ScreensCoverTheFarmAndTheMaskCoversTheScreens) {
  Start();
  // Nothing open: the store on the farm takes the tap and opens its screen.
  EXPECT_TRUE(h_->Click(kStore));
  EXPECT_EQ(ui().CurrentUI()->name(), "ui_store");
  ui().CloseUI();

  TipsPage::Show("背包已满");
  h_->StepFrames(1);
  EXPECT_EQ(h_->TextOf(std::string(kTipsPage) + "/Panel/DesLabel"), "背包已满");
  EXPECT_EQ(h_->Find(kTipsPage)->SiblingIndex(), 0);
  // Outside its panel the message screen still takes every tap: the farm beneath does not react.
  EXPECT_FALSE(h_->Click(kStore));
  // Its buttons are held back while the feed ad settles.
  EXPECT_FALSE(h_->Click(std::string(kTipsPage) + "/Panel/SureBtn"));
  h_->Step(2.6f);

  // A rewarded video asked for: the mask takes every tap, the screen's buttons included.
  SDKManager::Instance()->PlayVideoAd(AdType::Normal, [] {});
  ASSERT_TRUE(Mask::Instance()->Showing());
  EXPECT_FALSE(h_->Click(std::string(kTipsPage) + "/Panel/SureBtn"));
  EXPECT_TRUE(h_->IsVisible(kTipsPage));
  SDKManager::Instance()->PlayVideoCallBack("");  // the video failed: the mask goes
  EXPECT_FALSE(Mask::Instance()->Showing());
  ASSERT_TRUE(h_->Click(std::string(kTipsPage) + "/Panel/SureBtn"));
  EXPECT_FALSE(h_->IsVisible(kTipsPage));
  EXPECT_TRUE(h_->Click(kStore));
}

TEST_F(MainShellSession, TipsReachTheToastWhichNeverCatchesATap) {
  Start();
  Tips::ShowByKey("gold_notEnough");
  EXPECT_TRUE(TipsView::Instance()->showing());
  EXPECT_TRUE(h_->IsVisible("tips/TipsText"));
  EXPECT_EQ(h_->TextOf("tips/TipsText"), LocalizationManager::Instance()->GetString("gold_notEnough"));
  std::vector<eng::Node*> roots;
  for (const auto& r : h_->scene().roots()) roots.push_back(r.get());
  const eng::Vec2 onPlate{0, h_->Find("tips")->localPosition.y};
  for (eng::Node* n = eng::PointerDispatcher::HitTest(roots, onPlate); n; n = n->parent()) EXPECT_NE(n->name(), "tips");
  h_->Step(1.6f);
  EXPECT_FALSE(TipsView::Instance()->showing());
}

// The shell with a popup of its own, over a stand-in display built before it.
class ShellLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::FakeNative::Install();
    root = testing_support::WorldRoot(h);
    eng::Node* hud = h.CreateRoot("hud");
    hudButton = screenkit::ButtonWith(hud, "btnHud", "ui_btn_green", {0, 0}, {200, 90});
    hudButton->AddListener([this] { ++hudTaps; });
  }
  void TearDown() override { eng::Native::Reset(); }

  static UIBase* Popup(eng::Node& topRoot) {
    eng::Node* screen = screenkit::ScreenNode(topRoot, "ui_probe", 0.3f);
    screenkit::ButtonWith(screen, "OkBtn", "ui_btn_yellow", {0, -300}, {200, 90});
    return screen->AddComponent<UIBase>();
  }

  testing_support::Harness h;
  std::unique_ptr<GameRoot> root;  // after the harness: it ends first
  testing_support::LogCapture log;
  eng::Button* hudButton = nullptr;
  int hudTaps = 0;
};

TEST_F(ShellLayers, APopupBlocksTheDisplayBeneathItAndTheMaskBlocksThePopup) {
  MainShellObjects shell = MainShell::Build(h.scene(), {{}, {&ShellLayers::Popup}});
  ASSERT_TRUE(h.Click("hud/btnHud"));
  EXPECT_EQ(hudTaps, 1);

  shell.uiManager->ShowTopUi("ui_probe");
  EXPECT_FALSE(h.Click("hud/btnHud"));
  EXPECT_EQ(hudTaps, 1);
  EXPECT_TRUE(h.Click("UI/TopUI/ui_probe/OkBtn"));
  shell.mask->ShowMask();
  EXPECT_FALSE(h.Click("UI/TopUI/ui_probe/OkBtn"));
  shell.mask->HideMask();
  shell.uiManager->CloseTopUI();
  EXPECT_TRUE(h.Click("hud/btnHud"));
  EXPECT_EQ(hudTaps, 2);
}

TEST_F(ShellLayers, AScreenFactoryWiringMistakeIsNamed) {
  struct Case {
    const char* name;
    ScreenFactory factory;
    const char* message;
  };
  const Case cases[] = {
      {"no screen", [](eng::Node&) -> UIBase* { return nullptr; }, "a screen factory of layer AllUI made no screen"},
      {"built elsewhere",
       [](eng::Node& root) -> UIBase* {
         eng::Node* panel = root.CreateChild("Panel");
         return panel->CreateChild("ui_lost")->AddComponent<UIBase>();
       },
       "screen ui_lost is not built directly under layer AllUI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::Harness fresh;
    try {
      MainShell::Build(fresh.scene(), {{c.factory}, {}});
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(UserCenterViewRefs, EveryMissingReferenceIsNamed) {
  eng::Node root("ui_usercenter");
  UserCenterViewRefs full;
  full.CloseBtn = root.CreateChild("CloseBtn")->AddComponent<eng::Button>();
  full.Name = root.CreateChild("Name")->AddComponent<eng::Text>();
  full.Id = root.CreateChild("Id")->AddComponent<eng::Text>();
  full.MusicToggle = root.CreateChild("MusicToggle")->AddComponent<eng::Toggle>();
  full.MusicOn = root.CreateChild("MusicOn");
  full.MusicOff = root.CreateChild("MusicOff");
  full.EffectToggle = root.CreateChild("EffectToggle")->AddComponent<eng::Toggle>();
  full.EffectOn = root.CreateChild("EffectOn");
  full.EffectOff = root.CreateChild("EffectOff");
  const std::pair<const char*, void (*)(UserCenterViewRefs&)> cases[] = {
      {"CloseBtn", [](UserCenterViewRefs& r) { r.CloseBtn = nullptr; }},
      {"Name", [](UserCenterViewRefs& r) { r.Name = nullptr; }},
      {"Id", [](UserCenterViewRefs& r) { r.Id = nullptr; }},
      {"MusicToggle", [](UserCenterViewRefs& r) { r.MusicToggle = nullptr; }},
      {"MusicOn", [](UserCenterViewRefs& r) { r.MusicOn = nullptr; }},
      {"MusicOff", [](UserCenterViewRefs& r) { r.MusicOff = nullptr; }},
      {"EffectToggle", [](UserCenterViewRefs& r) { r.EffectToggle = nullptr; }},
      {"EffectOn", [](UserCenterViewRefs& r) { r.EffectOn = nullptr; }},
      {"EffectOff", [](UserCenterViewRefs& r) { r.EffectOff = nullptr; }},
  };
  for (const auto& [name, drop] : cases) {
    UserCenterViewRefs refs = full;
    drop(refs);
    try {
      UserCenterView view(refs);
      ADD_FAILURE() << name << " not checked";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("UserCenterView is missing its reference ") + name);
    }
  }
}

}  // namespace
