#pragma once
// Test helper: the main scene over a fresh save store (FarmWorld), with the screens its own shell
// registers. A screen that is not built yet is not registered: the page's ask for it shows nothing
// and the manager logs the name.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/FarmWorld.h"
#include "ui/UIManager.h"

namespace testing_support {

class MainPageWorld : public FarmWorld {
 protected:
  // Builds the main scene and lets it run for `settle` seconds.
  void BuildPage(float settle = 0.5f) { Build(settle); }

  UIManager& ui() { return *UIManager::Instance(); }
  // Name of the visible popup / stacked screen, "" when none.
  std::string Top() { return ui().CurrentTopUI() ? ui().CurrentTopUI()->name() : ""; }
  std::string Screen() { return ui().CurrentUI() ? ui().CurrentUI()->name() : ""; }

  // Whether the page asked the manager for stacked screen `name` (since the scene was built): a
  // registered screen is the visible one, an unregistered name was logged.
  bool AskedFor(const std::string& name) {
    if (ui().FindUI(name)) return Screen() == name;
    return Screen().empty() && log_->Has(NotRegistered("stacked", name));
  }
  bool AskedForTop(const std::string& name) {
    if (ui().FindTopUI(name)) return Top() == name;
    return Top().empty() && log_->Has(NotRegistered("top", name));
  }
  static std::string NotRegistered(const std::string& layer, const std::string& name) {
    return "screen is not registered in the " + layer + " layer: " + name;
  }

  std::string Path(const std::string& part) { return "main/MainPage/" + part; }
};

}  // namespace testing_support
