/*
 * Forwards the request to the shared DataManager, keeping no state.
 */
#include "ui/VideoAdView.h"

#include "data/DataManager.h"

void VideoAdView::showAd() { DataManager::Instance()->showViewAd(); }
