#pragma once
// A screen whose closing may be followed by an interstitial ad: after the base close step, the save
// store rolls its close-screen chance (showClickAd).
#include "ui/UIBase.h"

class AdView : public UIBase {
 public:
  void OnClose() override;
};
