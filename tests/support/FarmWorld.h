#pragma once
// Test helper: the main scene built from the shipped tables over a fresh save store, stepped frame by
// frame. The clock moves with the game time so activation waits end as they would on a phone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/io/Clock.h"
#include "engine/io/Deploy.h"
#include "engine/io/Native.h"
#include "farm/FarmScene.h"
#include "farm/FarmUtil.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "main/MainPage.h"
#include "scenes/MainScene.h"
#include "services/SDKManager.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldRoot.h"
#include "ui/AtlasManager.h"

namespace testing_support {

class FarmWorld : public ::testing::Test {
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
  }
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
