#pragma once
// Test helper: the main scene with its two roulettes as the shell registers them, played through the
// real input path: the main page's roulette button, the withdrawal screen's roulette button, the go
// buttons, the reward popup's confirm button. Videos complete or fail through the native test double.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "common/Resources.h"
#include "features/RouletteAdCoinsView.h"
#include "features/RouletteView.h"
#include "foundation/TableManager.h"
#include "tests/support/FarmWorld.h"

namespace testing_support {

class RouletteWorld : public FarmWorld {
 protected:
  static constexpr const char* kGold = "UI/AllUI/ui_roulette";
  static constexpr const char* kAdCoins = "UI/AllUI/ui_rouletteAdCoins";
  static constexpr const char* kRouletteButton = "main/MainPage/dock/btnRoulette";
  static constexpr const char* kDrawButton = "main/MainPage/DrawObj/btnDraw";
  static constexpr const char* kWithDrawRoulette = "UI/AllUI/ui_withdraw/Panel/Balance/RouletteBtn";
  // Longest a spin may take before a test gives up on it.
  static constexpr int kSpinFrames = 60 * 15;

  static std::string In(const char* screen, const std::string& part) { return std::string(screen) + "/Panel/" + part; }

  RouletteView& gold() { return *Screen<RouletteView>(manager->FindUI("ui_roulette")); }
  RouletteAdCoinsView& adCoins() { return *Screen<RouletteAdCoinsView>(manager->FindUI("ui_rouletteAdCoins")); }
  std::string Showing() const { return manager->CurrentUI() ? manager->CurrentUI()->name() : ""; }
  std::string ShowingTop() const { return manager->CurrentTopUI() ? manager->CurrentTopUI()->name() : ""; }

  // The settings' own defaults: five spins a period, spins 4, 7 and 10 after a video.
  static void DefaultRouletteSettings() {
    SetSetting("RouletteCount", "5");
    SetSetting("RouletteAdCountList", "4,7,10");
  }

  // The gold roulette, opened by the main page's button.
  void OpenGold() {
    if (!UIManager::Running()) BuildWithPopups();
    ASSERT_TRUE(h_->Click(kRouletteButton));
    Step(0.05f);
    ASSERT_EQ(Showing(), "ui_roulette");
  }
  // The ad-coin roulette, opened from the withdrawal screen, itself opened by the main page.
  void OpenAdCoins() {
    if (!UIManager::Running()) BuildWithPopups();
    ASSERT_TRUE(h_->Click(kDrawButton));
    Step(0.05f);
    ASSERT_TRUE(h_->Click(kWithDrawRoulette));
    Step(0.05f);
    ASSERT_EQ(Showing(), "ui_rouletteAdCoins");
  }

  // Frames until the view's wheel rests; false when it is still turning after kSpinFrames.
  template <class View>
  bool UntilRest(const View& view) {
    for (int i = 0; i < kSpinFrames && view.state() != RouletteWheel::State::Stop; ++i) Frame();
    return view.state() == RouletteWheel::State::Stop;
  }

  // The reward popup's confirm button, once the popup lets it be pressed.
  void TakeReward() {
    ASSERT_EQ(ShowingTop(), "ui_reward");
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
    Step(0.05f);
    ASSERT_EQ(ShowingTop(), "");
  }

  // A gold-roulette table of the shipped prizes where only slot `index` can be drawn.
  static void OnlyPrize(int index) {
    auto rows = nlohmann::json::parse(*eng::Resources::LoadText("Config/Roulette.json"));
    for (auto& row : rows) row["weight"] = row["index"] == index ? 1 : 0;
    TableManager::RefreshTbl("Roulette", rows.dump());
  }
};

}  // namespace testing_support
