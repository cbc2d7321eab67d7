#pragma once
// One day tab of the seven-day screen: the day's name in a plain and a selected look, and a red point
// while a goal of that day can be collected. A tap shows the day's goals on the owning screen; a day
// still to come only says so (outside audit mode).
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/UIItemBase.h"

class SevenGoalView;

struct DayItemRefs {
  eng::Button* Btn = nullptr;
  eng::Node* OnObj = nullptr;   // selected look
  eng::Node* OffObj = nullptr;  // plain look
  eng::Text* OnTxt = nullptr;
  eng::Text* OffTxt = nullptr;
  eng::Node* RedPoint = nullptr;
};

class DayItem : public UIItemBase, public DayItemRefs {
 public:
  explicit DayItem(const DayItemRefs& refs);

  // Shows the plain look without a red point and connects the button.
  void Awake() override;

  void BindData(int32_t day, SevenGoalView* view);
  void SetClick(bool on);
  void SetRedPoint(bool show) { RedPoint->SetActive(show); }
  void OnClick();

  int32_t day() const { return _day; }
  bool selected() const { return _on; }

 private:
  int32_t _day = 0;
  SevenGoalView* _view = nullptr;
  bool _on = false;
};
