/*
 * Every piece of a screen comes from one primitive here: Child creates a node under its parent and
 * sets its place and size, and the other builders start from it and add an image, text, button or
 * blocker. Positions count from the parent's centre, as the title's offset of half the panel
 * height shows. A screen begins with ScreenNode, gets a Panel inside it, and then its own widgets
 * under that panel.
 */
#include "scenes/ScreenKit.h"

#include "engine/widgets/InputBlocker.h"
#include "ui/UILocalize.h"

namespace screenkit {

eng::Node* Child(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  eng::Node* n = parent->CreateChild(name);
  n->localPosition = {pos.x, pos.y, 0};
  n->size = size;
  return n;
}

eng::Image* Sprite(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size,
                   const std::string& atlas) {
  auto* img = Child(parent, name, pos, size)->AddComponent<eng::Image>(sprite, atlas);
  img->raycastTarget = false;
  return img;
}

eng::Text* Label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                 int fontSize, eng::Color color) {
  auto* t = Child(parent, name, pos, size)->AddComponent<eng::Text>(text, fontSize);
  t->color = color;
  return t;
}

eng::Text* Caption(eng::Node* parent, const std::string& name, const std::string& key, eng::Vec2 pos, eng::Vec2 size,
                   int fontSize, eng::Color color) {
  eng::Text* t = Label(parent, name, key, pos, size, fontSize, color);
  t->node().AddComponent<UILocalize>(key);
  return t;
}

eng::Button* ButtonWith(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos,
                        eng::Vec2 size, const std::string& caption) {
  eng::Node* n = Child(parent, name, pos, size);
  n->AddComponent<eng::Image>(sprite);
  // The caption takes the button's whole box, raised by 4; an empty one creates no text node.
  if (!caption.empty()) Label(n, "Text", caption, {0, 4}, size, 34, eng::Color::White());
  return n->AddComponent<eng::Button>();
}

eng::Node* ScreenNode(eng::Node& layerRoot, const std::string& name, float shade) {
  eng::Node* screen = Child(&layerRoot, name, {0, 0}, {720, 1280});
  screen->AddComponent<eng::Image>()->color = {0, 0, 0, shade};
  screen->AddComponent<eng::InputBlocker>();
  screen->SetActive(false);
  return screen;
}

eng::Node* Panel(eng::Node* screen, eng::Vec2 pos, eng::Vec2 size, const std::string& title,
                 const std::string& sprite) {
  eng::Node* panel = Child(screen, "Panel", pos, size);
  panel->AddComponent<eng::Image>(sprite);
  // The plate is 96 high and centred 8 below the panel's top edge, so it rises 40 above it.
  // Without a title both nodes are left out.
  if (!title.empty()) {
    Sprite(panel, "TitleBg", "ui_bg_title", {0, size.y / 2 - 8}, {420, 96});
    Label(panel, "Title", title, {0, size.y / 2 - 4}, {380, 76}, 42, eng::Color::White());
  }
  return panel;
}

}  // namespace screenkit
