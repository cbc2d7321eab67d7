#pragma once
// The monthly sign-in calendar ("ui_sign", stacked layer). Once per calendar day the player signs
// in by watching a video; the reward of the next calendar row shows in the reward popup and is paid,
// by the row's reward type, when the popup closes. Every sign-in also counts for the sign-in tasks
// and the seven-day sign-in goals.
//
// Once every row of the calendar has been signed the sign button is greyed until the count restarts
// in a later month; a tap on it says so.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "ui/UIBase.h"

class PlayerData;
class SignDayItem;
class SignView;
struct SignConfig;

// Builds one calendar cell under the calendar container (the cell template); the cell is handed its
// screen.
using SignDayItemFactory = std::function<SignDayItem*(eng::Node& content, SignView& view)>;

struct SignViewRefs {
  eng::Button* CloseBtn = nullptr;
  eng::Button* SignBtn = nullptr;
  eng::ScrollView* Scroll = nullptr;  // over Content
  eng::Node* Content = nullptr;       // the calendar container
  SignDayItemFactory DayTemplate;
  // Cells are laid out in rows of Columns, from the container's top.
  eng::Vec2 Cell{88, 114};
  int Columns = 7;  // at least 1
};

class SignView : public UIBase, public SignViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_sign";
  static void Show();

  static constexpr float ScrollBackSeconds = 0.5f;

  explicit SignView(SignViewRefs refs);

  void Awake() override;
  void OnEnter(const UIArgs& obj) override;

  // Brings every cell and the sign button in line with the record.
  void BindValue();
  void ClickSign();
  // The reward popup closed: pays the row being signed, signs, counts, saves and refreshes.
  void ClickSignBack();
  void OnClickClose();
  void resetContent();

  const std::vector<SignDayItem*>& Days() const { return _days; }

 private:
  // The calendar row of sign-in number index + 1, or nullptr past the calendar's end.
  static const SignConfig* Row(int32_t index);
  void LayOut();

  PlayerData* _player = nullptr;
  std::vector<SignDayItem*> _days;
};
