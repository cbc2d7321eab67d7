#pragma once
// Test helper: the main scene with its screens and the tutorial, over a save store in a file, so that
// a test can close the game and start it again on what was stored. The player's real-name check
// applied (SDKManager::isCheckID) unless a test says otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/io/SettingsStore.h"
#include "farm/GuideManager.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class GuideWorld : public FarmWorld {
 protected:
  void SetUp() override {
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(dir_.File("settings.db")));
    FarmWorld::SetUp();
  }
  void TearDown() override {
    FarmWorld::TearDown();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
  }

  // Builds the main scene for a player who passed (verified) or skipped the real-name check.
  void Start(bool verified = true, float settle = 0.5f) {
    SDKManager::Instance()->setIsCheckID(verified);
    Build(settle);
  }
  // The game is closed and started again: a new process reads the stored settings. meanwhile runs
  // while the game is closed (time passing, say).
  void Restart(bool verified = true, const std::function<void()>& meanwhile = {}) {
    root_.reset();
    h_.reset();
    if (meanwhile) meanwhile();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(dir_.File("settings.db")));
    h_ = std::make_unique<Harness>();
    root_ = WorldRoot(*h_);
    dm_ = &root_->data();
    dm_->Init();
    Start(verified);
  }

  // The player record as stored (what the next start loads).
  PlayerData Stored() {
    return DataManager::ReadPlayerData(dm_->decrypt(eng::Settings().GetString(DataManager::PlayerKey)));
  }

  GuideManager& guide() { return *GuideManager::Instance(); }
  static std::string StepPath(int step) { return "UI/Guide/Step" + std::to_string(step); }
  // The button of a step, as the player finds it on the overlay.
  static std::string ButtonPath(int step) {
    const std::string s = StepPath(step);
    switch (step) {
      case 1:
      case 3:
      case 6:
      case 9:
        return s + "/Focus/btn" + std::to_string(step);
      case 4:
      case 5:
      case 7:
      case 8:
        return s + "/Panel/btn" + std::to_string(step);
      default:
        return s + "/btn" + std::to_string(step);
    }
  }
  // The step whose overlay is shown, 0 when none is.
  int ShownStep() {
    int shown = 0;
    for (int i = 1; i <= GuideManager::StepCount; ++i)
      if (h_->IsVisible(StepPath(i))) {
        EXPECT_EQ(shown, 0) << "two overlays at once: " << shown << " and " << i;
        shown = i;
      }
    return shown;
  }
  // Taps the step's button as the player would, and lets the tap arrive.
  bool TapStep(int step) {
    const bool hit = h_->Click(ButtonPath(step));
    // The first animal comes by teleporter, under the input mask, before the next step can be taken.
    Step(step == 1 ? 1.5f : 0.1f);
    return hit;
  }
  std::string Preview(int step, const std::string& row, const std::string& part) {
    return h_->TextOf(StepPath(step) + "/Panel/" + row + "/" + row + part);
  }
  std::string PreviewCost(int step) { return h_->TextOf(StepPath(step) + "/Panel/Price/txtCost"); }
  bool PreviewShown(int step, const std::string& row, const std::string& part) {
    return h_->IsVisible(StepPath(step) + "/Panel/" + row + "/" + row + part);
  }

  TempDir dir_;
};

}  // namespace testing_support
