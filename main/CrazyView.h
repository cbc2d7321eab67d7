#pragma once
// The crazy-mode popup "ui_crazy" (top layer): the animals and the vehicles run faster for
// "CrazyTime" seconds, by "CrazyNorMul" for the plain choice or by "CrazyAdMul" after a video.
// Opened by the main page's button and by its crazy cool-down; its going, with a choice, without
// one, or replaced by another popup, starts the cool-down again.
#include <memory>

#include "engine/widgets/Button.h"
#include "ui/FeedAdGuard.h"
#include "ui/VideoAdView.h"

struct CrazyViewRefs {
  eng::Button* btnClose = nullptr;
  eng::Button* btnNormal = nullptr;
  eng::Button* btnAd = nullptr;
};

class CrazyView : public VideoAdView, public CrazyViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_crazy";
  static void Show();

  explicit CrazyView(const CrazyViewRefs& refs);

  void Awake() override;
  // While the feed ad settles the close button is hidden and the plain choice greyed.
  void OnEnter(const UIArgs& obj) override;
  // However the popup goes, the next offer counts down again.
  void OnDisable() override;

  void clickClose();
  void clickNormal();
  void adHandler();

 private:
  void hideMe();
  void HoldButtons(bool hold);

  FeedAdGuard _feedAd;
};
