#pragma once
// The first-run tutorial over the main scene: nine step overlays, one shown at a time, each with one
// button. Step 1 hatches farm 1's first animal at once, step 4 levels up farm 1, step 7 upgrades the
// store (both for the current price, without the gold check of the screens, but never taking gold
// below 0), and step 9 opens the withdrawal screen and ends the tutorial. Steps 4/5 and 7/8 preview
// the farm and store upgrade by the level-up and store screens' own rules.
//
// The step reached (GuideStep) and whether the tutorial runs (InGuide) are saved at every step. It
// runs only from step 1, for a player whose real-name check applied (SDKManager::isCheckID): a
// tutorial left in the middle is not taken up again at the next start. In audit mode it stays
// hidden for the run.
//
// While an overlay is shown it takes every tap but its own button's; popups that come by themselves
// (crazy mode, the flying red packet) ask Showing() and wait.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "foundation/SingletonBehaviour.h"

class PlayerData;

// What the scene gives the guide. Steps, buttons and texts are checked when the guide is made.
struct GuideManagerRefs {
  std::vector<eng::Node*> Steps;  // entry i - 1 is the overlay of step i
  eng::Button* btn1 = nullptr;
  eng::Button* btn2 = nullptr;
  eng::Button* btn3 = nullptr;
  eng::Button* btn4 = nullptr;
  eng::Button* btn5 = nullptr;
  eng::Button* btn6 = nullptr;
  eng::Button* btn7 = nullptr;
  eng::Button* btn8 = nullptr;
  eng::Button* btn9 = nullptr;
  // Scene paths of the widgets overlays 1 and 3 point at (farm 1's egg and up button). The farm row
  // is built after the guide, so they are looked up while the step shows, and followed.
  std::string pos1;
  std::string pos3;
  // The parts of overlays 1 and 3 that sit on those widgets (the rest of the overlay stays put).
  eng::Node* focus1 = nullptr;
  eng::Node* focus3 = nullptr;
  // Step 4: farm 1's level-up; step 5: the next one, after it.
  eng::Text* count4Now = nullptr;
  eng::Text* count4Next = nullptr;
  eng::Text* speed4Now = nullptr;
  eng::Text* speed4Next = nullptr;
  eng::Text* gold4Now = nullptr;
  eng::Text* gold4Next = nullptr;
  eng::Text* txt4Cost = nullptr;
  eng::Text* count5Now = nullptr;
  eng::Text* count5Next = nullptr;
  eng::Text* speed5Now = nullptr;
  eng::Text* speed5Next = nullptr;
  eng::Text* gold5Now = nullptr;
  eng::Text* gold5Next = nullptr;
  eng::Text* txt5Cost = nullptr;
  // Step 7: the store upgrade; step 8: the next one, after it.
  eng::Text* limit7Now = nullptr;
  eng::Text* limit7Next = nullptr;
  eng::Text* speed7Now = nullptr;
  eng::Text* speed7Next = nullptr;
  eng::Text* carLimit7Now = nullptr;
  eng::Text* carLimit7Next = nullptr;
  eng::Text* txt7Cost = nullptr;
  eng::Text* limit8Now = nullptr;
  eng::Text* limit8Next = nullptr;
  eng::Text* speed8Now = nullptr;
  eng::Text* speed8Next = nullptr;
  eng::Text* carLimit8Now = nullptr;
  eng::Text* carLimit8Next = nullptr;
  eng::Text* txt8Cost = nullptr;
  // Step 9's screen. The withdrawal view sits above the farm, so the scene hands its opener in.
  std::function<void()> openWithDraw;
};

class GuideManager : public SingletonBehaviour<GuideManager>, public GuideManagerRefs {
 public:
  static constexpr int32_t StepCount = 9;
  static constexpr int32_t FirstFarm = 1;

  // Throws MissingRefError naming the first missing button, focus or text (or a null step).
  explicit GuideManager(GuideManagerRefs refs);

  // Whether a step overlay is on the screen now.
  static bool Showing();

  void StartGuide(int32_t guideStep);
  void NextStep();
  void StopGuide();
  void ShowStep();

  void clickGuide1();
  void clickGuide2();
  void clickGuide3();
  void clickGuide4();
  void clickGuide5();
  void clickGuide6();
  void clickGuide7();
  void clickGuide8();
  void clickGuide9();

  int32_t guideStep() const { return _guideStep; }

  void Start() override;
  void Update(float dt) override;

 private:
  void PrepareStep();
  // Puts a pointing overlay's focus on its widget; hides the overlay until the widget exists.
  void Follow(eng::Node* step, eng::Node* focus, const std::string& path, eng::Node*& target);
  void FillFarm(eng::Text* countNow, eng::Text* countNext, eng::Text* speedNow, eng::Text* speedNext,
                eng::Text* goldNow, eng::Text* goldNext, eng::Text* cost);
  void FillStore(eng::Text* limitNow, eng::Text* limitNext, eng::Text* speedNow, eng::Text* speedNext,
                 eng::Text* carLimitNow, eng::Text* carLimitNext, eng::Text* cost);
  // What a tutorial upgrade takes of a price: all of it, or the gold there is when that is less.
  double Spend(double price) const;

  PlayerData* _player = nullptr;
  int32_t _guideStep = 0;  // 0 before the start, -1 once stopped
  eng::Node* _target1 = nullptr;
  eng::Node* _target3 = nullptr;
};
