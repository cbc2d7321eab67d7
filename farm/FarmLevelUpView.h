#pragma once
// The farm level-up screen ("ui_farmlevelup", stacked layer), opened by a farm's up button with the
// farm type while the level has a price: the farm's counts, speed and income now and what the next
// level adds, the price, and the up button. A level-up that reaches the tier's top level closes the
// screen (the farm's button then offers the star-up). Closing it may show an interstitial.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/AdView.h"

struct FarmConfig;
struct FarmData;

struct FarmLevelUpViewRefs {
  eng::Button* btnClose = nullptr;
  eng::Button* btnUp = nullptr;
  std::vector<eng::Image*> stars;
  eng::Image* aniIcon = nullptr;
  eng::Node* aniStar = nullptr;
  eng::Image* countBg = nullptr;
  eng::Text* countDesc = nullptr;
  eng::Text* countNow = nullptr;
  eng::Text* countNext = nullptr;
  eng::Text* speedNow = nullptr;
  eng::Text* speedNext = nullptr;
  eng::Text* goldNow = nullptr;
  eng::Text* goldNext = nullptr;
  eng::Text* txtLv = nullptr;
  eng::Text* txtCost = nullptr;
};

class FarmLevelUpView : public AdView, public FarmLevelUpViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_farmlevelup";
  static void Show(int32_t farmType);

  explicit FarmLevelUpView(const FarmLevelUpViewRefs& refs);

  void Awake() override;
  // Argument: the farm type.
  void OnEnter(const UIArgs& obj) override;

  void OnClickUp();
  void OnClickClose();

 private:
  void Reload();
  void Fill();

  int32_t _type = 0;
  const FarmData* data = nullptr;
  const FarmConfig* cfg = nullptr;
};
