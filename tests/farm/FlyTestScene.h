/*
 * Builds the node trees by hand and attaches FlyNum or FlyReward to the root node, handing the
 * component its child widgets. The pools' tests pass these functions as factories. The returned
 * pointers belong to nodes under the given parent, so callers must not delete them.
 */
#pragma once
// Templates of the floating number and the flying reward as the main page's number layer makes
// them, for the tests of both.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "farm/FlyNum.h"
#include "farm/FlyReward.h"

namespace testing_support {

inline FlyNum* MakeFlyNum(eng::Node& parent) {
  eng::Node* n = parent.CreateChild("FlyNum(Clone)");
  auto icon = [n](const char* name, const char* sprite, const char* atlas) {
    eng::Node* i = n->CreateChild(name);
    i->size = {40, 40};
    i->localPosition = {-60, 0, 0};
    i->AddComponent<eng::Image>(sprite, atlas);
    return i;
  };
  // FlyNum takes the icons in the order egg, gold, money; the node names matter too, since the
  // tests find icons by them.
  eng::Node* egg = icon("egg", "goods_egg", "character");
  eng::Node* gold = icon("gold", "ui_icon_jb", "ui");
  eng::Node* money = icon("money", "ui_icon_hb_1", "ui");
  eng::Node* t = n->CreateChild("num");
  t->size = {160, 40};
  auto* text = t->AddComponent<eng::Text>("", 30);
  return n->AddComponent<FlyNum>(egg, gold, money, text);
}

// Fewer images, or none, let a test reach the early endings of a flight.
inline FlyReward* MakeFlyReward(eng::Node& parent, int images = 5) {
  eng::Node* n = parent.CreateChild("FlyReward(Clone)");
  std::vector<eng::Image*> items;
  for (int i = 0; i < images; ++i) {
    eng::Node* item = n->CreateChild("item" + std::to_string(i));
    items.push_back(item->AddComponent<eng::Image>("ui_icon_jb"));
  }
  return n->AddComponent<FlyReward>(items);
}

}  // namespace testing_support
