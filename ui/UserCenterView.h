#pragma once
// The settings screen ("ui_usercenter", stacked layer): the player's nickname and id, and the music
// and sound-effect switches, each with an on and an off indicator. Opening it shows the stored
// switches without acting on them (no music starts, nothing is stored); only the player's own taps
// switch, store and start or stop the music. Hosts a feed ad; closing it may show an interstitial.
#include <memory>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "ui/AdView.h"

class PlayerData;

struct UserCenterViewRefs {
  eng::Button* CloseBtn = nullptr;
  eng::Text* Name = nullptr;
  eng::Text* Id = nullptr;
  eng::Toggle* MusicToggle = nullptr;
  eng::Node* MusicOn = nullptr;
  eng::Node* MusicOff = nullptr;
  eng::Toggle* EffectToggle = nullptr;
  eng::Node* EffectOn = nullptr;
  eng::Node* EffectOff = nullptr;
};

class UserCenterView : public AdView, public UserCenterViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_usercenter";
  static void Show();

  explicit UserCenterView(const UserCenterViewRefs& refs);

  // Connects the close button and the two switches.
  void Awake() override;
  void OnEnter(const UIArgs& obj) override;

  void OnClickBack();
  void OnMusicToggle(bool isOn);
  void OnEffectToggle(bool isOn);

 private:
  void RefreshIndicators();

  PlayerData* _player = nullptr;
};
