#pragma once
// The cash withdrawal screen ("ui_withdraw", stacked layer): every withdrawal still open, tier by
// tier, with why the selected one can or cannot be taken; the withdraw button checks it and asks the
// WeChat service to pay; the balance is taken only once the server accepted, once per withdrawal
// number. A number whose answer was lost is asked again when the screen opens. Also the ad-coin
// roulette button, owed one spin per finished withdrawal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "ui/UIBase.h"

class PlayerData;
class WithDrawToggle;

// Builds one list entry under the list container (the entry template).
using WithDrawToggleFactory = std::function<WithDrawToggle*(eng::Node& content)>;

struct WithDrawViewRefs {
  eng::Button* CloseBtn = nullptr;
  eng::Button* GetMoneyBtn = nullptr;
  eng::Button* RouletteBtn = nullptr;
  eng::ScrollView* Scroll = nullptr;  // over Content
  eng::Node* Content = nullptr;       // the list container
  WithDrawToggleFactory ToggleTemplate;
  eng::Text* MyAdTxt = nullptr;       // ad coins left
  eng::Text* LimitAdTxt = nullptr;    // why the selected withdrawal can or cannot be taken
  eng::Text* NeedAdTxt = nullptr;     // ad-coin threshold of the selected withdrawal
  eng::Text* MoneyTxt = nullptr;      // balance in red-packet units
  eng::Text* CurrentMoney = nullptr;  // balance in yuan
  // Entries are laid out in rows of Columns cells, from the container's top.
  eng::Vec2 Cell{200, 150};
  int Columns = 3;  // at least 1
};

class WithDrawView : public UIBase, public WithDrawViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_withdraw";
  static void Show();

  static constexpr float ScrollBackSeconds = 0.5f;

  explicit WithDrawView(WithDrawViewRefs refs);

  void Awake() override;
  void OnEnter(const UIArgs& obj) override;
  // The balance texts follow the record every frame.
  void Update(float dt) override;

  void InitView();
  void ClearView();
  void Switch(int32_t id);
  // Id of the selected entry, 0 when none.
  int32_t GetCurSelect() const;
  void GetMoney();
  void OnGetMoney(int32_t id);
  // Asks the WeChat service to pay withdrawal number drawID and applies its answer to the record.
  void Ask(int32_t drawID);
  void ClickRoulette();
  void OnClickBack();
  void resetContent();

  const std::vector<WithDrawToggle*>& Toggles() const { return _withDrawToggles; }

 private:
  // Rows of Columns cells from the container's top; the list scrolled back to its start.
  void LayOut();

  PlayerData* _player = nullptr;
  std::vector<WithDrawToggle*> _withDrawToggles;
};
