/*
 * Draws one day of the sign-in calendar from its table row and status. BindValue sets background,
 * text colour, mark and greying for both outcomes, so a cell can be bound again after its status
 * changes.
 */
#include "features/SignDayItem.h"

#include <string>

#include "foundation/AuditMode.h"
#include "foundation/RefCheck.h"
#include "ui/AtlasManager.h"

namespace {
constexpr const char* kOwner = "SignDayItem";
const eng::Color kDayInk = eng::Color::FromBytes(0x6b, 0x3e, 0x1e);
}  // namespace

SignDayItem::SignDayItem(const SignDayItemRefs& refs, SignView* view) : SignDayItemRefs(refs), _view(view) {
  RefCheck::All(kOwner, {{"Bg", Bg}, {"DayTxt", DayTxt}, {"Icon", Icon}, {"CheckMark", CheckMark}, {"view", _view}});
}

void SignDayItem::BindValue(const SignConfig& config, ESignStatus status) {
  _config = config;
  _status = status;
  DayTxt->text = std::to_string(config.day);
  const AtlasManager* atlas = AtlasManager::Instance();
  // Outside audit mode the icon keeps the sprite it already has.
  if (AuditMode::On() && atlas) {
    if (const auto sprite = atlas->GetSprite(config.rewardIcon)) {
      sprite->ApplyTo(*Icon);
      // The new sprite may differ in size from the old one, which would stretch it.
      Icon->SetNativeSize();
    }
  }

  const bool today = status == ESignStatus::TodayCanSign;
  Bg->SetSprite(today ? TodayBgSprite : BgSprite);
  DayTxt->color = today ? eng::Color::White() : kDayInk;
  const bool signedDay = status == ESignStatus::Signed;
  CheckMark->SetActive(signedDay);
  // Greying needs the atlas manager; background, text and mark are already set without it.
  if (!atlas) return;
  atlas->SetObjectGray(&node(), signedDay);
  if (signedDay) {
    atlas->SetImageGray(Bg);
    atlas->SetImageGray(Icon);
    // The mark stands out in colour on the greyed day.
    atlas->SetObjectGray(CheckMark, false);
  } else {
    // Takes back the grey of an earlier binding as signed.
    atlas->SetImageNormal(Bg);
    atlas->SetImageNormal(Icon);
  }
}
