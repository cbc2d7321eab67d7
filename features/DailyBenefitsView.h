#pragma once
// The daily benefits screen ("ui_withDrawVideo", stacked layer). Free gold: one store income's worth
// of gold per claim, with a cool-down and a daily count, sometimes followed by an advert (full-screen
// and interstitial in turn). Withdraw-video rewards: every rewarded video watched here adds a random
// share to each reward's progress; a reward at 100 % is withdrawn to WeChat, a set number of times.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "ui/FeedAdGuard.h"
#include "ui/UIBase.h"

class DailyBenefitsItem;
class PlayerData;
struct WithDrawVideoConfig;
struct WithDrawVideoData;

// Builds one row under the list container (the row template).
using DailyBenefitsItemFactory = std::function<DailyBenefitsItem*(eng::Node& content)>;

struct DailyBenefitsViewRefs {
  eng::Button* CloseBtn = nullptr;
  eng::Button* WatchVideoBtn = nullptr;
  eng::Button* FreeGoldBtn = nullptr;
  eng::Text* FreeGoldTxt = nullptr;       // the gold the next claim pays
  eng::Text* FreeGoldStateTxt = nullptr;  // claims left today, or the cool-down
  eng::ScrollView* Scroll = nullptr;      // over Content
  eng::Node* Content = nullptr;           // the list container
  DailyBenefitsItemFactory ItemTemplate;
  float RowHeight = 150;  // rows are stacked from the container's top
};

class DailyBenefitsView : public UIBase, public DailyBenefitsViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_withDrawVideo";
  static void Show();

  static constexpr float BuildDelaySeconds = 0.1f;

  explicit DailyBenefitsView(DailyBenefitsViewRefs refs);

  // Wires the buttons and reads the free-gold cool-down.
  void Awake() override;
  void OnEnter(const UIArgs& obj) override;
  // The free-gold texts follow the record every frame.
  void Update(float dt) override;

  void InitPage();
  void ClickWatchVideo();
  void ClickFreeGold();
  void ClickClose();

  const std::vector<DailyBenefitsItem*>& Items() const { return _items; }
  // The next free-gold advert is a full-screen one.
  bool fullScreenNext() const { return _fullScreenNext; }
  float coolDown() const { return _coolDown; }

 private:
  // The player's progress record of that reward; a missing one is added (and created is set).
  void RefreshFreeGoldBtn();
  void LayOut();

  PlayerData* _player = nullptr;
  std::vector<DailyBenefitsItem*> _items;
  float _coolDown = 30;
  bool _fullScreenNext = true;
  FeedAdGuard _feedAd;
};
