/*
 * Shows one day tab and passes a permitted tap on to the owning screen. BindData has to come
 * before the first useful tap, since without a view a tap does nothing. The tap itself does not
 * change the tab's look; that takes a call to SetClick.
 */
#include "features/DayItem.h"

#include "data/PlayerData.h"
#include "features/SevenGoalView.h"
#include "foundation/AuditMode.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/Tips.h"

namespace {
constexpr const char* kOwner = "DayItem";
}

DayItem::DayItem(const DayItemRefs& refs) : DayItemRefs(refs) {
  RefCheck::All(kOwner, {{"Btn", Btn},
                         {"OnObj", OnObj},
                         {"OffObj", OffObj},
                         {"OnTxt", OnTxt},
                         {"OffTxt", OffTxt},
                         {"RedPoint", RedPoint}});
}

void DayItem::Awake() {
  UIItemBase::Awake();
  OnObj->SetActive(false);
  OffObj->SetActive(true);
  RedPoint->SetActive(false);
  // The button is part of this tab and dies with it.
  Btn->AddListener([this] { OnClick(); });
}

void DayItem::BindData(int32_t day, SevenGoalView* view) {
  _day = day;
  _view = view;
  const std::string text = LocalizationManager::LookupFormat("day", day);
  OnTxt->text = text;
  OffTxt->text = text;
}

void DayItem::SetClick(bool on) {
  _on = on;
  OnObj->SetActive(on);
  OffObj->SetActive(!on);
}

void DayItem::OnClick() {
  if (!_view) return;
  const bool audit = AuditMode::On();
  // With NowDay at 3, tabs 1 to 3 open and tab 4 gives the tip; audit mode skips the test, so
  // every tab opens.
  if (!audit && _day > PlayerData::Current()->SevenGoalDatas.NowDay()) {
    Tips::ShowByKey("qrmb_3");
    return;
  }
  _view->ShowTaskByDay(_day);
}
