#pragma once
// The farm star-up screen ("ui_farmstarup", stacked layer), opened by a farm's up button at the top
// level of a star tier below star 3, with the farm type: the farm's counts, speed and income, the
// profit the star-up brings, what it takes back (the farm's level and animals, and the income they
// make until they are levelled up again), and the up button. The star-up needs every star slot
// filled; it sends the farm back to level 1 of the next tier with one animal and closes the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/UIBase.h"

struct FarmConfig;
struct FarmData;

struct FarmStarUpViewRefs {
  eng::Button* btnClose = nullptr;
  eng::Button* btnUp = nullptr;
  std::vector<eng::Image*> stars;
  eng::Image* aniIcon = nullptr;
  eng::Text* countNow = nullptr;
  eng::Text* speedNow = nullptr;
  eng::Text* goldNow = nullptr;
  eng::Text* txtType = nullptr;
  eng::Text* txtLv = nullptr;
  eng::Text* txtUp = nullptr;
  // What the star-up takes back: the level and the animals, and the income until they come back.
  eng::Text* txtReset = nullptr;
  eng::Text* txtResetIncome = nullptr;
};

class FarmStarUpView : public UIBase, public FarmStarUpViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_farmstarup";
  static void Show(int32_t farmType);

  explicit FarmStarUpView(const FarmStarUpViewRefs& refs);

  void Awake() override;
  // Argument: the farm type.
  void OnEnter(const UIArgs& obj) override;

  void OnClickUp();
  void OnClickClose();

 private:
  void Fill();

  int32_t _type = 0;
  const FarmData* data = nullptr;
  const FarmConfig* cfg = nullptr;
};
