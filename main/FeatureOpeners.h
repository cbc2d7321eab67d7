#pragma once
// The feature screens the main page's buttons open. The feature views build on main/ (the reward
// popup and payer), so the page does not name them: the scene that builds the page knows both and
// hands their typed openers in. Every one must be set.
#include <functional>

struct FeatureOpeners {
  std::function<void()> sign;
  std::function<void()> task;
  std::function<void()> daily;
  std::function<void()> seven;
  std::function<void()> withDraw;
  std::function<void()> roulette;
};
