#pragma once
// The reward popup "ui_reward" (top layer): shows what a feature granted, with the reward's icon, its
// amount and its text. It grants nothing itself; the opening feature may hand it an action that runs
// when the popup closes (the features grant the reward there).
//
// Arguments: the reward type (an ERewardType code), the amount (a whole number) and, optionally,
// the action (std::function<void()>). The action runs exactly once per opening: from either button,
// or, when the popup is hidden by another route (replaced by another popup, its layer hidden), on
// the next frame, once the screen manager has finished. Only tearing the scene down drops it.
//
// While the feed ad settles the confirm button is greyed and the close button hidden; in audit mode
// no ad is asked for but the buttons wait the same time. Opening may also bring a full-screen ad
// (chance "RewardViewFullAdPro", never in audit mode).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "farm/ERewardType.h"
#include "ui/FeedAdGuard.h"
#include "ui/UIBase.h"

struct RewardViewRefs {
  eng::Button* CloseBtn = nullptr;
  eng::Button* SureButton = nullptr;
  eng::Text* Des = nullptr;
  eng::Text* Num = nullptr;
  eng::Image* ItemIcon = nullptr;
};

class RewardView : public UIBase, public RewardViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_reward";
  static void Show(ERewardType type, int32_t count, std::function<void()> done = {});

  explicit RewardView(const RewardViewRefs& refs);

  const std::string _moneySp = "ui_icon_hb_1";
  const std::string _goldSp = "ui_icon_jb";
  const std::string _adSp = "ui_icon_spb_2";

  void Awake() override;
  void OnEnter(const UIArgs& obj) override;
  void OnDisable() override;

  void DoClose();

  int32_t type() const { return _type; }
  int32_t num() const { return _num; }

 private:
  void HoldButtons(bool hold);

  int32_t _type = 0;
  int32_t _num = 0;
  std::function<void()> endFun;
  FeedAdGuard _feedAd;
};
