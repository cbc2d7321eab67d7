/*
 * Adds a possible ad after closing, skipped without a DataManager.
 */
#include "ui/AdView.h"

#include "data/DataManager.h"

void AdView::OnClose() {
  UIBase::OnClose();
  if (DataManager* data = DataManager::Instance()) data->showClickAd();
}
