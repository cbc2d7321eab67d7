#pragma once
// A world's part for the main shell's popups: its screen manager and the six boost and bonus popups,
// found by the names the shell registers them under (stacked layer "UI/AllUI", top layer "UI/TopUI").
#include <gtest/gtest.h>

#include <string>

#include "main/CrazyView.h"
#include "main/DoubleProfitView.h"
#include "main/FlyRedView.h"
#include "main/LevelUpRewardView.h"
#include "main/OfflineIncomeView.h"
#include "main/RewardView.h"
#include "ui/UIManager.h"

namespace testing_support {

class Popups {
 public:
  static constexpr const char* kTopLayer = "UI/TopUI";
  static constexpr const char* kStackedLayer = "UI/AllUI";
  std::string Top(const std::string& popup) const { return std::string(kTopLayer) + "/" + popup + "/Panel/"; }

  // Finds them in the running screen manager (once the main scene is built).
  void FindPopups() {
    manager = UIManager::Instance();
    flyRed = Screen<FlyRedView>(manager->FindUI("ui_flyred"));
    crazy = Screen<CrazyView>(manager->FindTopUI("ui_crazy"));
    doubleProfit = Screen<DoubleProfitView>(manager->FindTopUI("ui_doubleprofit"));
    offline = Screen<OfflineIncomeView>(manager->FindTopUI("ui_offlineincome"));
    levelUp = Screen<LevelUpRewardView>(manager->FindTopUI("ui_levelupreward"));
    reward = Screen<RewardView>(manager->FindTopUI("ui_reward"));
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
