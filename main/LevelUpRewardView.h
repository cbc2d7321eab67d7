#pragma once
// The level-up reward "ui_levelupreward" (top layer), opened after a level up: the new level's
// RewardNum in gold, or that times "LevelRewardMul" after a video. While the feed ad settles the
// plain choice is greyed.
//
// The level is already taken when the popup opens, so its reward is owed until a choice pays it: a
// popup hidden by any other route (replaced by another popup, its layer hidden) pays the plain
// reward as it goes; only tearing the scene down pays nothing. At a level without a LevelUp row
// there is nothing to pay: the popup logs and closes again at once.
#include <memory>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "foundation/tables/LevelUpTbl.h"
#include "ui/FeedAdGuard.h"
#include "ui/VideoAdView.h"

struct LevelUpRewardViewRefs {
  eng::Button* btnNormal = nullptr;
  eng::Button* btnAd = nullptr;
  eng::Text* num = nullptr;
  eng::Text* mulNum = nullptr;
};

class LevelUpRewardView : public VideoAdView, public LevelUpRewardViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_levelupreward";
  static void Show();

  explicit LevelUpRewardView(const LevelUpRewardViewRefs& refs);

  void Awake() override;
  void OnEnter(const UIArgs& obj) override;
  void OnClose() override;
  void OnDisable() override;

  void GetReward();
  void WatchVideo();

  const LevelUpConfig* cfg() const { return _cfg; }
  bool owed() const { return _owed; }

 private:
  void hideMe();
  void EnableNormal(bool enable);

  const LevelUpConfig* _cfg = nullptr;
  bool _owed = false;  // the reward of this opening is not paid yet
  FeedAdGuard _feedAd;
};
