#pragma once
// Test helper: the main scene on the shipped tables and a real save store, with the boost and bonus
// popups as its own screen shell registers them (stacked layer "UI/AllUI", top layer "UI/TopUI").
// Videos complete or fail through the native test double.
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/widgets/Button.h"
#include "foundation/Config.h"
#include "main/CrazyView.h"
#include "main/DoubleProfitView.h"
#include "main/FlyRedView.h"
#include "main/LevelUpRewardView.h"
#include "main/OfflineIncomeView.h"
#include "main/RewardView.h"
#include "tests/support/FarmWorld.h"
#include "ui/Mask.h"
#include "ui/UIManager.h"

namespace testing_support {

class PopupWorld : public FarmWorld {
 protected:
  static constexpr const char* kWatched = R"({"a_showId":"s-1","a_ecpm":"1.5","a_channel":4})";

  void BuildWithPopups(float settle = 0.5f) {
    Build(settle);
    manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr) << "the main scene built no screen manager";
    flyRed = Screen<FlyRedView>(manager->FindUI("ui_flyred"));
    crazy = Screen<CrazyView>(manager->FindTopUI("ui_crazy"));
    doubleProfit = Screen<DoubleProfitView>(manager->FindTopUI("ui_doubleprofit"));
    offline = Screen<OfflineIncomeView>(manager->FindTopUI("ui_offlineincome"));
    levelUp = Screen<LevelUpRewardView>(manager->FindTopUI("ui_levelupreward"));
    reward = Screen<RewardView>(manager->FindTopUI("ui_reward"));
  }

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

  // Where the shell puts the popups (top layer) and the stacked screens.
  static constexpr const char* kTopLayer = "UI/TopUI";
  static constexpr const char* kStackedLayer = "UI/AllUI";
  std::string Top(const std::string& popup) const { return std::string(kTopLayer) + "/" + popup + "/Panel/"; }

  // Hides or shows the whole top layer; a missing layer fails the test instead of crashing it.
  void SetTopLayerActive(bool active) {
    eng::Node* layer = h_->Find(kTopLayer);
    ASSERT_NE(layer, nullptr) << kTopLayer;
    layer->SetActive(active);
  }

  template <class View>
  static View* Screen(UIBase* ui) {
    auto* view = dynamic_cast<View*>(ui);
    EXPECT_NE(view, nullptr) << "the shell registered no such popup";
    return view;
  }

  UIManager* manager = nullptr;
  CrazyView* crazy = nullptr;
  FlyRedView* flyRed = nullptr;
  DoubleProfitView* doubleProfit = nullptr;
  OfflineIncomeView* offline = nullptr;
  LevelUpRewardView* levelUp = nullptr;
  RewardView* reward = nullptr;
};

}  // namespace testing_support
