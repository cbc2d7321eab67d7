/*
 * Runs one floating number: setData fills it and restarts a coroutine that lifts the node, lets it
 * rest and then gives it up.
 */
#include "farm/FlyNum.h"

#include "engine/core/Time.h"
#include "foundation/RefCheck.h"
#include "foundation/Utils.h"

namespace {
constexpr const char* kRoutine = "ShowFly";
}

FlyNum::FlyNum(eng::Node* egg, eng::Node* gold, eng::Node* money, eng::Text* text)
    : eggObj(egg), goldObj(gold), moneyObj(money), numText(text) {
  RefCheck::All("FlyNum", {{"eggObj", eggObj}, {"goldObj", goldObj}, {"moneyObj", moneyObj}, {"numText", numText}});
}

void FlyNum::setData(FlyType type, double num) {
  eggObj->SetActive(type == FlyType::Egg);
  goldObj->SetActive(type == FlyType::Gold);
  moneyObj->SetActive(type == FlyType::Money);
  numText->text = "+" + Utils::GetString(num);
  // Without the stop, a number reused in mid-rise would have two routines setting its position.
  StopRoutine(kRoutine);
  StartRoutine(ShowFly(), kRoutine);
}

eng::Routine FlyNum::ShowFly() {
  const eng::Vec3 from = node().localPosition;
  const double start = eng::Time::time();
  // Height follows elapsed time, not frame count: 0.25 s into a 0.5 s rise it is 25 units up.
  for (double elapsed = 0; elapsed + 1e-6 < ShowTime; elapsed = eng::Time::time() - start) {
    node().localPosition = {from.x, from.y + _distance * static_cast<float>(elapsed / ShowTime), from.z};
    co_await eng::NextFrame();
  }
  node().localPosition = {from.x, from.y + _distance, from.z};
  co_await eng::Seconds(RestSeconds);
  if (onRecover) onRecover(this);
  else node().SetActive(false);
}
