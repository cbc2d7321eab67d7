#pragma once
// Test helper: the main scene on the shipped tables and a real save store, with the boost and bonus
// popups under a screen manager of their own (a stacked root "UI/screens" and a top root "UI/top",
// the input mask kept above them), built before the first frame so that the main page's start finds
// the manager. Videos complete or fail through the native test double.
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "foundation/Config.h"
#include "main/CrazyView.h"
#include "main/DoubleProfitView.h"
#include "main/FlyRedView.h"
#include "main/LevelUpRewardView.h"
#include "main/OfflineIncomeView.h"
#include "main/RewardView.h"
#include "scenes/PopupScenes.h"
#include "tests/farm/FarmWorld.h"
#include "ui/Mask.h"
#include "ui/UIManager.h"

namespace testing_support {

class PopupWorld : public FarmWorld {
 protected:
  static constexpr const char* kWatched = R"({"a_showId":"s-1","a_ecpm":"1.5","a_channel":4})";

  void BuildWithPopups(float settle = 0.5f) {
    objs_ = MainScene::Build(h_->scene());
    eng::Node* ui = h_->CreateRoot("UI");
    ui->size = {720, 1280};
    eng::Node* screens = ui->CreateChild("screens");
    eng::Node* top = ui->CreateChild("top");
    flyRed = BuildFlyRedView(*screens);
    crazy = BuildCrazyView(*top);
    doubleProfit = BuildDoubleProfitView(*top);
    offline = BuildOfflineIncomeView(*top);
    levelUp = BuildLevelUpRewardView(*top);
    reward = BuildRewardView(*top);
    manager = ui->AddComponent<UIManager>(std::vector<UIBase*>{flyRed},
                                          std::vector<UIBase*>{crazy, doubleProfit, offline, levelUp, reward});
    if (eng::Node* mask = h_->Find("mask")) h_->AddRoot(h_->scene().DetachRoot(mask));
    Step(settle);
  }

  // Starts over from a new player on an empty store, for the next case of a table.
  void Fresh() {
    TearDown();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    SetUp();
  }

  // Quits the game and starts it again on the same store, `away` later by the clock.
  void StartAgain(std::chrono::seconds away) {
    h_.reset();
    eng::Clock::Advance(away);
    h_ = std::make_unique<Harness>();
    eng::Node* services = h_->CreateRoot("services");
    services->AddComponent<SDKManager>();
    services->AddComponent<LocalizationManager>();
    services->AddComponent<AtlasManager>();
    dm_ = services->AddComponent<DataManager>();
    dm_->Init();
  }

  // The flying red packet on the main page; a tap opens its popup, as the page's handler does.
  eng::Button* GiveThePageAFlyingRedPacket() {
    eng::Node* n = h_->Find("main/MainPage")->CreateChild("btnFlyRed");
    n->localPosition = {200, 200, 0};
    n->size = {110, 110};
    n->AddComponent<eng::Image>("ui_btn_flyred", "ui");
    auto* b = n->AddComponent<eng::Button>();
    b->AddListener([] { UIManager::Instance()->ShowUI("ui_flyred"); });
    page().btnFlyRed = b;
    return b;
  }

  // What the main page's level button does once the experience is there.
  void LevelUp() {
    dm_->AddLv();
    scene().FreshCanActive();
    manager->ShowTopUi("ui_levelupreward");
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

  std::string Top(const std::string& popup) const { return "UI/top/" + popup + "/Panel/"; }

  UIManager* manager = nullptr;
  CrazyView* crazy = nullptr;
  FlyRedView* flyRed = nullptr;
  DoubleProfitView* doubleProfit = nullptr;
  OfflineIncomeView* offline = nullptr;
  LevelUpRewardView* levelUp = nullptr;
  RewardView* reward = nullptr;
};

}  // namespace testing_support
