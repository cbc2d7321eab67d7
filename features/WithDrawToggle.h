#pragma once
// One entry of the withdrawal list: withdrawal number `count` of a tier, with its amount and the
// player level it needs, and a selected and a plain look. Its button selects it on the owning screen.
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/UIItemBase.h"

struct WithDrawConfig;
class WithDrawView;

struct WithDrawToggleRefs {
  eng::Button* Btn = nullptr;
  eng::Node* OnObj = nullptr;   // selected look
  eng::Node* OffObj = nullptr;  // plain look
  eng::Text* AmountTxt = nullptr;
  eng::Text* AmountOnTxt = nullptr;  // amount on the selected look; optional
  eng::Text* LevelTxt = nullptr;
};

class WithDrawToggle : public UIItemBase, public WithDrawToggleRefs {
 public:
  explicit WithDrawToggle(const WithDrawToggleRefs& refs);

  // Shows the plain look and connects the button.
  void Awake() override;

  void BindData(const WithDrawConfig& withDrawItem, WithDrawView* view, int32_t song, int32_t count);
  // Tier id x 100 + withdrawal number.
  int32_t GetId() const { return _id; }
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool isOn);
  void OnClick();

 private:
  int32_t _id = 0;
  WithDrawView* _view = nullptr;
  bool _isOn = false;
  bool _canClick = false;
};
