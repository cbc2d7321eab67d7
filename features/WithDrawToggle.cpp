/*
 * Fills one withdrawal entry with its texts and reports a tap to the owning screen by id. The
 * screen's Switch then calls SetIsOn on its entries, so a tap never changes the look directly.
 */
#include "features/WithDrawToggle.h"

#include "features/WithDrawView.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/tables/WithDrawTbl.h"

namespace {
constexpr const char* kOwner = "WithDrawToggle";
}

WithDrawToggle::WithDrawToggle(const WithDrawToggleRefs& refs) : WithDrawToggleRefs(refs) {
  RefCheck::All(kOwner,
                {{"Btn", Btn}, {"OnObj", OnObj}, {"OffObj", OffObj}, {"AmountTxt", AmountTxt}, {"LevelTxt", LevelTxt}});
}

void WithDrawToggle::Awake() {
  UIItemBase::Awake();
  // Set directly because _isOn starts false, so SetIsOn(false) would return before touching the
  // nodes.
  OnObj->SetActive(false);
  OffObj->SetActive(true);
  // The button is part of this entry and dies with it.
  Btn->AddListener([this] { OnClick(); });
}

void WithDrawToggle::BindData(const WithDrawConfig& withDrawItem, WithDrawView* view, int32_t song, int32_t count) {
  _view = view;
  _canClick = true;
  // Tier 3, withdrawal 2 gives 302; Switch splits it with / 100 and % 100, so count must stay
  // below 100.
  _id = withDrawItem.id * 100 + count;
  const std::string amount = LocalizationManager::LookupFormat("money_rule", withDrawItem.amount);
  AmountTxt->text = amount;
  if (AmountOnTxt) AmountOnTxt->text = amount;
  LevelTxt->text = LocalizationManager::LookupFormat("withdraw_level", song);
}

void WithDrawToggle::SetIsOn(bool isOn) {
  if (_isOn == isOn) return;
  _isOn = isOn;
  OnObj->SetActive(isOn);
  OffObj->SetActive(!isOn);
}

void WithDrawToggle::OnClick() {
  if (!_canClick || !_view) return;
  _view->Switch(_id);
}
