#pragma once
// Small builders the screen factories of the main scene share: plain nodes, sprites, labels and
// buttons in the 720 x 1280 design space, and the node every screen starts from.
#include <string>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Color.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace screenkit {

inline const eng::Color kBrown = eng::Color::FromBytes(0x6b, 0x3e, 0x1e);
inline const eng::Color kCream = eng::Color::FromBytes(0xff, 0xf4, 0xdc);

eng::Node* Child(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size = {0, 0});
// A sprite that does not catch the pointer (decoration).
eng::Image* Sprite(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size,
                   const std::string& atlas = "ui");
eng::Text* Label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                 int fontSize, eng::Color color = kBrown);
// A fixed text keyed in the localisation: once started it shows the key's text (audit builds have
// their own wording), the key itself until then.
eng::Text* Caption(eng::Node* parent, const std::string& name, const std::string& key, eng::Vec2 pos, eng::Vec2 size,
                   int fontSize, eng::Color color = kBrown);
// A sprite button with an optional white caption.
eng::Button* ButtonWith(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos,
                        eng::Vec2 size, const std::string& caption = {});

// The node of a screen named name under its layer root: the whole screen, dimmed by shade (alpha),
// catching the pointer anywhere so that nothing beneath the screen reacts, and hidden.
eng::Node* ScreenNode(eng::Node& layerRoot, const std::string& name, float shade = 0.55f);
// The wooden panel of a screen, with its title plate and title.
eng::Node* Panel(eng::Node* screen, eng::Vec2 pos, eng::Vec2 size, const std::string& title,
                 const std::string& sprite = "ui_bg_panel");

}  // namespace screenkit
