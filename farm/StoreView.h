#pragma once
// The store upgrade screen ("ui_store", stacked layer), opened by the farm scene's store button: the
// storage limit, vehicle speed and trip limit now and what the next level adds, the price, and the up
// button. At the last store level it shows the current values with the upgrade greyed and refuses it.
// Closing it may show an interstitial.
#include <memory>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/AdView.h"

struct StoreConfig;

struct StoreViewRefs {
  eng::Button* btnClose = nullptr;
  eng::Button* btnUp = nullptr;
  eng::Text* limitNow = nullptr;
  eng::Text* limitNext = nullptr;
  eng::Text* speedNow = nullptr;
  eng::Text* speedNext = nullptr;
  eng::Text* carLimitNow = nullptr;
  eng::Text* carLimitNext = nullptr;
  eng::Text* txtLv = nullptr;
  eng::Text* txtCost = nullptr;
};

class StoreView : public AdView, public StoreViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_store";
  static void Show();

  explicit StoreView(const StoreViewRefs& refs);

  void Awake() override;
  void OnEnter(const UIArgs& obj) override;

  void OnClickUp();
  void OnClickClose();

 private:
  void Fill();

  const StoreConfig* cfg = nullptr;
  const StoreConfig* next = nullptr;
};
