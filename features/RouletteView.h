#pragma once
// The gold roulette ("ui_roulette", stacked layer): a number of spins per period of the day, some of
// them unlocked by a rewarded video; the prize is drawn by weight and paid in red-packet money or
// gold once the wheel has come to rest. A banner advert shows while the screen is open.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "features/RouletteWheel.h"
#include "ui/UIBase.h"

class PlayerData;
class RouletteItem;
struct RouletteConfig;
struct RouletteData;

struct RouletteViewRefs {
  eng::Button* BackBtn = nullptr;
  eng::Button* GoBtn = nullptr;
  eng::Node* GoLabel = nullptr;    // moved aside when the spin needs a video
  eng::Node* VideoMark = nullptr;  // shown when the spin needs a video
  eng::Text* LeaveCountTxt = nullptr;
  eng::Node* Wheel = nullptr;        // turns; the slots are drawn on it
  std::vector<RouletteItem*> Items;  // slot i shows table record i
  eng::Node* Blocker = nullptr;      // takes every tap while the wheel turns
  RouletteWheel::Settings Motion;
};

class RouletteView : public UIBase, public RouletteViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_roulette";
  static void Show();

  using State = RouletteWheel::State;
  // Where the go label stands with and without the video mark.
  static constexpr float GoLabelVideoX = 18;
  static constexpr float GoLabelX = 3;

  explicit RouletteView(RouletteViewRefs refs);

  void Awake() override;
  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void OnClose() override;
  void OnDisable() override;
  void Update(float dt) override;

  void BindValue();
  void OnGo();

  State state() const { return _wheel.state(); }
  const RouletteWheel& wheel() const { return _wheel; }
  // The prize of the running (or last) spin.
  const RouletteConfig* config() const { return _config; }

 private:
  void StartRoulette();
  void EndRoulette();
  void CloseBanner();

  RouletteWheel _wheel;
  PlayerData* _player = nullptr;
  RouletteData* _data = nullptr;
  const RouletteConfig* _config = nullptr;
  bool _bannerShown = false;
};
