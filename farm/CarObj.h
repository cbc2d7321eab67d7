#pragma once
// One store vehicle: it takes a trip value from the store stock across the vehicles' road and has the
// farm scene pay it out when it arrives. Made and pooled by the farm scene, never destroyed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "farm/BonekitPlay.h"

class FarmScene;

enum class carState { Wait = 0, Run = 1 };

class CarObj : public eng::Component {
 public:
  // The four template references (a missing one raises MissingRefError) and the scene that pools it.
  CarObj(BonekitPlay* normal, BonekitPlay* boosted, eng::Button* button, eng::Node* rewardPoint, FarmScene& scene);

  BonekitPlay* carW;
  BonekitPlay* carR;
  eng::Button* btnCar;
  eng::Node* pos;

  float speed = 0.0f;
  double value = 0.0;  // the trip value taken from the store stock
  eng::Node* carStart = nullptr;
  eng::Node* carEnd = nullptr;
  std::string lastRes;

  // The road ends are the scene's references, checked there.
  void initSpeed(float speed, eng::Node& start, eng::Node& end);
  void changeRes(const std::string& res);
  void reset(double value);
  void clickCar();
  void Update(float dt) override;

  carState state() const { return _state; }

 private:
  FarmScene& _scene;
  carState _state = carState::Wait;
};
