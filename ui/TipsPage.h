#pragma once
// The modal message screen of the stacked layer: a message, an OK button and a close button, both of
// which close the screen. It hosts a feed ad: on entry its buttons are held back (OK greyed and
// unusable, close hidden) for "FeedAdDelaySeconds" while the ad settles; in audit mode no ad is
// requested but the buttons are held back just the same. Opened with one argument, the message
// (its text form is shown).
#include <memory>
#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "foundation/RefCheck.h"
#include "ui/FeedAdGuard.h"
#include "ui/UIBase.h"

class TipsPage : public UIBase {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_tips";
  static void Show(const std::string& message);

  TipsPage(eng::Button* sureBtn, eng::Button* closeBtn, eng::Text* desLabel)
      : SureBtn(sureBtn), CloseBtn(closeBtn), DesLabel(desLabel) {
    RefCheck::All("TipsPage", {{"SureBtn", SureBtn}, {"CloseBtn", CloseBtn}, {"DesLabel", DesLabel}});
  }

  eng::Button* SureBtn;
  eng::Button* CloseBtn;
  eng::Text* DesLabel;

  void Awake() override;
  void OnEnter(const UIArgs& obj) override;

 private:
  FeedAdGuard _feedAd;
  void HoldButtons();
  void ReleaseButtons();
};
