#pragma once
// While its node is active, takes every pointer event wherever it lands (above whatever it covers in
// drawing order), so that nothing drawn below it reacts. Widgets drawn above it still work.
#include "engine/core/Component.h"

namespace eng {

class InputBlocker : public Component {};

}  // namespace eng
