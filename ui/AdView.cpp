/*
 * Finishes the base close step before asking DataManager for the click ad.
 */
#include "ui/AdView.h"

#include "data/DataManager.h"

void AdView::OnClose() {
  UIBase::OnClose();
  DataManager::Instance()->showClickAd();
}
