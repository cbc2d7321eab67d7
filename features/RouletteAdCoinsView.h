#pragma once
// The ad-coin roulette ("ui_rouletteAdCoins", stacked layer, opened from the withdrawal screen): one
// spin owed per finished withdrawal, each after a rewarded video. The prize is not drawn: the n-th
// spin pays row n of the table (the last row once the table is used up), in gold or ad coins. The
// game server owns the ad-coin count: an ad-coin prize is kept pending in the record and reported to
// it under the spin's number (NetWork::SendAdCoinPrize). The screen closes once no spin is owed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "features/RouletteWheel.h"
#include "ui/UIBase.h"

class PlayerData;
class RouletteAdCoinsItem;
struct RouletteAdCoinsConfig;

struct RouletteAdCoinsViewRefs {
  eng::Button* BackBtn = nullptr;
  eng::Button* GoBtn = nullptr;
  eng::Text* LeaveCountTxt = nullptr;
  eng::Node* Wheel = nullptr;               // turns; the slots are drawn on it
  std::vector<RouletteAdCoinsItem*> Items;  // slot i shows table record i
  eng::Node* Blocker = nullptr;             // takes every tap while the wheel turns
  RouletteWheel::Settings Motion;
};

class RouletteAdCoinsView : public UIBase, public RouletteAdCoinsViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_rouletteAdCoins";
  static void Show();

  using State = RouletteWheel::State;

  explicit RouletteAdCoinsView(RouletteAdCoinsViewRefs refs);

  void Awake() override;
  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void Update(float dt) override;

  void BindValue();
  void OnGo();
  // Spins owed: finished withdrawals less the spins already taken.
  int32_t LeaveCount() const;

  State state() const { return _wheel.state(); }
  const RouletteWheel& wheel() const { return _wheel; }
  const RouletteAdCoinsConfig* config() const { return _config; }

 private:
  void StartRoulette();
  void EndRoulette();

  RouletteWheel _wheel;
  PlayerData* _player = nullptr;
  const RouletteAdCoinsConfig* _config = nullptr;
};
