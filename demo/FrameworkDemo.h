#pragma once
// A small scene that shows the screen framework at work, for the demo program and its screenshot
// tests: a farm strip with two chickens (one walking, one drinking at the trough), a wallet display,
// two stacked screens (the second opened over the first), a popup over them, a tip, floating numbers
// and a flying reward landing on the wallet. A timeline replays the sequence every Cycle seconds;
// the buttons work too (close buttons close their screen, the popup's button flies a reward).
//
// Timeline (seconds of game time after the start of a cycle):
//   0.1 stacked "ui_task"   0.5 stacked "ui_withdraw" over it   0.9 popup "ui_crazy"
//   1.1 tip                 1.2 flying reward and floating number   4.0 popup closed   4.4 back
//   to "ui_task"            5.2 home (no screen)
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Text.h"
#include "farm/FlyNumPool.h"
#include "farm/FlyRewardPool.h"

class FrameworkDemo : public eng::Component {
 public:
  static constexpr float Cycle = 6.0f;

  // Builds the whole demo into scene (services, farm strip, screens) and returns its driver.
  static FrameworkDemo* Build(eng::Scene& scene);
  // The demo's start scene: the services that live on into the next scene, a title screen, and a
  // load of the main scene after a second.
  static void BuildStart(eng::Scene& scene);

  void Start() override;

  FlyNumPool* numbers() const { return _numbers.get(); }
  FlyRewardPool* rewards() const { return _rewards.get(); }
  int granted() const { return _granted; }
  // Flies one reward from the popup's button to the wallet and shows its number.
  void FlyOne();

 private:
  friend struct FrameworkDemoBuilder;
  eng::Routine Timeline();
  eng::Routine Walk();

  std::unique_ptr<FlyNumPool> _numbers;
  std::unique_ptr<FlyRewardPool> _rewards;
  eng::Node* _walker = nullptr;
  eng::Node* _source = nullptr;  // where flying rewards start (the popup's button)
  eng::Node* _earner = nullptr;  // where floating numbers rise (above the drinking chicken)
  eng::Text* _wallet = nullptr;
  float _gold = 1230000;
  int _granted = 0;
};
