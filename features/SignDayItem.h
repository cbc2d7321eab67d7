#pragma once
// One day of the sign-in calendar: the day number, the reward's icon and the look of its state
// (signed: greyed with a check mark; today: the highlighted cell; later days: the plain cell).
#include "engine/core/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "features/ESignStatus.h"
#include "foundation/tables/SignTbl.h"

class SignView;

struct SignDayItemRefs {
  eng::Image* Bg = nullptr;
  eng::Text* DayTxt = nullptr;
  eng::Image* Icon = nullptr;  // the template's icon; audit builds show the row's own one
  eng::Node* CheckMark = nullptr;
  // Backgrounds of a plain day and of the day that can be signed now.
  std::string BgSprite = "ui_bg_cell";
  std::string TodayBgSprite = "ui_bg_cell_on";
};

class SignDayItem : public eng::Component, public SignDayItemRefs {
 public:
  SignDayItem(const SignDayItemRefs& refs, SignView* view);

  // Keeps a copy of the row: the cell never points into a table that an update may replace.
  void BindValue(const SignConfig& config, ESignStatus status);

  const SignConfig& config() const { return _config; }
  ESignStatus status() const { return _status; }
  SignView* view() const { return _view; }

 private:
  SignView* _view;
  SignConfig _config;
  ESignStatus _status = ESignStatus::NextCanSign;
};
