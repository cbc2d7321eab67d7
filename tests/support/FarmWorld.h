#pragma once
// Test helper: the main scene built from the shipped tables over a fresh save store, stepped frame by
// frame. The clock moves with the game time so activation waits end as they would on a phone. The game
// comes from the program's root (WorldRoot); the shell's popups are a part of the world (Popups), and a
// feature's world adds its own screens beside them. Videos complete or fail through the native test
// double.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "engine/io/Native.h"
#include "common/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/widgets/Affine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PointerDispatcher.h"
#include "farm/Farm.h"
#include "farm/FarmScene.h"
#include "farm/FarmUtil.h"
#include "foundation/Config.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "main/MainPage.h"
#include "scenes/MainScene.h"
#include "services/SDKManager.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Popups.h"
#include "tests/support/WorldRoot.h"
#include "ui/AtlasManager.h"
#include "ui/Mask.h"
#include "ui/UIManager.h"

namespace testing_support {

class FarmWorld : public ::testing::Test, public Popups {
 protected:
  void SetUp() override {
    log_ = std::make_unique<LogCapture>();
    eng::Deploy::Set("SaveKey", "90817263544536271809918273645500");
    native_ = FakeNative::Install();
    previousSink_ = Tips::SetSink([this](const std::string& text) { tips.push_back(text); });
    eng::Clock::SetNowLocal({2026, 12, 22, 10, 0, 0});
    NewGame();
  }
  void TearDown() override {
    root_.reset();
    h_.reset();
    eng::Native::Reset();
    TableManager::Clear();
    Tips::SetSink(previousSink_);
    log_.reset();
  }

  // A new process on the current settings: the game's managers, the tables, the save store loaded.
  void NewGame() {
    root_.reset();
    h_.reset();
    h_ = std::make_unique<Harness>();
    root_ = WorldRoot(*h_);
    TableManager::Init();
    dm_ = &root_->data();
    dm_->Init();
  }

  PlayerData& player() { return *dm_->PlayerData(); }
  FarmData& farm(int type) { return *player().GetFarmData(type); }
  void OpenFarms(int count) {
    for (int t = 1; t <= count; ++t) farm(t).isActive = true;
  }

  // Builds the main scene and lets the row, its resize and its collectors appear.
  void Build(float settle = 2.0f) {
    objs_ = MainScene::Build(h_->scene());
    // The scene's toast now shows the tips; keep a copy of each as well.
    Tips::Sink onScreen = Tips::SetSink({});
    Tips::SetSink([this, onScreen](const std::string& text) {
      tips.push_back(text);
      if (onScreen) onScreen(text);
    });
    Step(settle);
    FindPopups();
  }
  // The main scene, as a popup's test wants it: half a second to settle.
  void BuildWithPopups(float settle = 0.5f) { Build(settle); }

  // Starts over from a new player on an empty store, for the next case of a table.
  void Fresh() {
    TearDown();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    SetUp();
  }

  // Quits the game and starts it again on the same store, `away` later by the clock.
  void StartAgain(std::chrono::seconds away) {
    root_.reset();
    h_.reset();
    eng::Clock::Advance(away);
    h_ = std::make_unique<Harness>();
    root_ = WorldRoot(*h_);
    dm_ = &root_->data();
    dm_->Init();
  }

  // The page's flying red packet, out and waiting where a tap finds it.
  eng::Button* GiveThePageAFlyingRedPacket() {
    eng::Button* b = page().btnFlyRed;
    b->node().localPosition = {200, 200, 0};
    b->node().SetActive(true);
    return b;
  }

  // What the main page's level button does once the experience is there.
  void LevelUp() {
    dm_->AddLv();
    scene().FreshCanActive();
    LevelUpRewardView::Show();
  }

  // The native side's answer to the pending rewarded video, handled in the next frame.
  static constexpr const char* kWatched = R"({"a_showId":"s-1","a_ecpm":"1.5","a_channel":4})";
  void FinishVideo(bool watched) {
    eng::Native::Current().Post("PlayVideoCallBack", watched ? kWatched : "");
    Step(0.05f);
  }
  // Waits out the ad cool-down a completed video starts.
  void WaitAdCoolDown() { Step(dm_->ADCDTimes() + 0.1f); }
  // Waits until the feed ad has settled.
  void WaitFeedAd() { Step(Config::Get<float>("FeedAdDelaySeconds", 2.5f) + 0.05f); }

  // Replaces one setting of the shipped settings table.
  static void SetSetting(const std::string& key, const std::string& value) {
    auto rows = nlohmann::json::parse(*eng::Resources::LoadText("Config/Config.json"));
    bool found = false;
    for (auto& row : rows)
      if (row["key"] == key) row["value"] = value, found = true;
    if (!found) rows.push_back({{"key", key}, {"value", value}});
    TableManager::RefreshTbl("Config", rows.dump());
  }

  // The player record as stored (decrypted and read back from the settings store).
  PlayerData Stored() const {
    return DataManager::ReadPlayerData(dm_->decrypt(eng::Settings().GetString(DataManager::PlayerKey)));
  }

  // Hides or shows the whole top layer; a missing layer fails the test instead of crashing it.
  void SetTopLayerActive(bool active) {
    eng::Node* layer = h_->Find(kTopLayer);
    ASSERT_NE(layer, nullptr) << kTopLayer;
    layer->SetActive(active);
  }

  // Taps on a farm's or a screen's buttons through the real pointer path (farms share one node name,
  // so they are reached by node, not by path).
  // Taps the centre of the button's node; true when the tap reached it.
  bool Tap(eng::Button* button) {
    eng::Node& n = button->node();
    if (!n.ActiveInHierarchy()) return false;
    eng::PointerDispatcher& d = h_->input().dispatcher();
    d.ClearLastClicked();
    h_->Tap(eng::Affine::World(n).Apply({0, 0}));
    return d.lastClicked() == &n;
  }
  // The farm's own "升级" button.
  bool TapFarmUp(int type) { return Tap(shown(type).btnUp); }

  UIManager& ui() { return *UIManager::Instance(); }
  std::string Shown() const {
    const UIBase* s = UIManager::Instance()->CurrentUI();
    return s ? s->name() : std::string();
  }
  std::string ShownTop() const {
    const UIBase* s = UIManager::Instance()->CurrentTopUI();
    return s ? s->name() : std::string();
  }
  static std::string Text(const std::string& key) { return LocalizationManager::Lookup(key); }
  bool Grey(const std::string& path) { return h_->Find(path)->GetComponent<eng::Image>()->grey(); }

  // Frames of 1/60 s; the clock moves along.
  void Step(float seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
  }
  void Frame() {
    eng::Clock::Advance(std::chrono::duration<double>(Harness::kFrame));
    h_->StepFrames(1);
  }

  FarmScene& scene() { return *objs_.farmScene; }
  MainPage& page() { return *objs_.mainPage; }
  Farm& shown(int type) { return *scene().FarmOfType(type); }

  std::vector<std::string> tips;
  Tips::Sink previousSink_;
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Harness> h_;
  std::unique_ptr<GameRoot> root_;  // after the harness: it ends the scene's screens, then its managers
  FakeNative* native_ = nullptr;
  DataManager* dm_ = nullptr;
  MainSceneObjects objs_;
};

}  // namespace testing_support
