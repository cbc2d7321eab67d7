/*
 * Forwards the ad request to DataManager; without an instance nothing happens.
 */
#include "ui/VideoAdView.h"

#include "data/DataManager.h"

void VideoAdView::showAd() {
  if (DataManager* data = DataManager::Instance()) data->showViewAd();
}
