#pragma once
// A screen that offers a reward with or without a rewarded video. When the player takes the plain
// (no-video) reward the screen calls showAd, which lets the save store roll its popup-choice chance
// of an ad (showViewAd).
#include "ui/UIBase.h"

class VideoAdView : public UIBase {
 public:
  void showAd();
};
