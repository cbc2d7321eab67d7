#pragma once
// The new-animal announcement ("ui_newfarm", top layer), opened when a farm's first normal animal
// hatches, with the farm type: the animal plays its animation while a feed ad is asked for. Its
// buttons wait for the ad to settle (close hidden, OK unusable); both close the popup and grant
// nothing. In audit mode no ad is asked for, yet the buttons wait the same time.
#include <cstdint>
#include <memory>

#include "engine/widgets/Button.h"
#include "farm/BonekitPlay.h"
#include "ui/FeedAdGuard.h"
#include "ui/UIBase.h"

struct NewFarmViewRefs {
  eng::Button* btnClose = nullptr;
  eng::Button* btnSure = nullptr;
  BonekitPlay* aniL = nullptr;
};

class NewFarmView : public UIBase, public NewFarmViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_newfarm";
  static void Show(int32_t farmType);

  explicit NewFarmView(const NewFarmViewRefs& refs);

  void Awake() override;
  // Argument: the farm type.
  void OnEnter(const UIArgs& obj) override;

  void OnClickClose();

 private:
  FeedAdGuard _feedAd;
  void HoldButtons();
  void ReleaseButtons();
};
