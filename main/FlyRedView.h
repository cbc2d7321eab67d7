#pragma once
// The flying red packet's popup "ui_flyred" (stacked layer): the packet holds the current level's
// EggReward in gold, or that times "FlyRedMul" after a video. Taking either hides the packet on the
// main page. At a level without a LevelUp row there is nothing to pay: the popup logs, hides the
// packet and closes again at once.
#include <memory>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "foundation/tables/LevelUpTbl.h"
#include "ui/FeedAdGuard.h"
#include "ui/VideoAdView.h"

struct FlyRedViewRefs {
  eng::Button* btnNormal = nullptr;
  eng::Button* btnAd = nullptr;
  eng::Text* numNor = nullptr;
  eng::Text* numAd = nullptr;
};

class FlyRedView : public VideoAdView, public FlyRedViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_flyred";
  static void Show();

  explicit FlyRedView(const FlyRedViewRefs& refs);

  void Awake() override;
  // Reads the row of the player's level; while the feed ad settles the plain choice is greyed.
  void OnEnter(const UIArgs& obj) override;
  // A popup opened without a row closes here, once the manager has finished showing it.
  void OnAfterShow() override;
  void OnClose() override;

  void GetReward();
  void WatchVideo();

  const LevelUpConfig* cfg() const { return _cfg; }

 private:
  void hideMe();
  void EnableNormal(bool enable);

  const LevelUpConfig* _cfg = nullptr;
  FeedAdGuard _feedAd;
};
