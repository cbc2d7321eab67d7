#pragma once
// What the slots of both wheels share: the prize's name, and its icon from the atlas.
#include <string>

#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

struct RouletteSlotRefs {
  eng::Image* Icon = nullptr;
  eng::Text* Name = nullptr;
};

// Checks a slot's references once (who names the component in the error).
void RequireRouletteSlot(const RouletteSlotRefs& slot, const char* who);
// Shows the name and the icon; an icon the atlas does not hold is hidden rather than drawn as a
// blank box. Whether the icon is shown.
bool ShowRouletteSlot(const RouletteSlotRefs& slot, const std::string& name, const std::string& icon);
