#pragma once
// Pointer input in design units (720 x 1280, y up, origin at the screen centre). The window layer
// turns mouse and touch events into these and queues them on the scene; the scene hands each one to
// its pointer handler (installed by the widget layer) at a fixed point of the frame.
#include <functional>

#include "engine/core/Node.h"

namespace eng {

struct PointerEvent {
  enum class Type { Down, Move, Up } type = Type::Down;
  Vec2 position{};
};

// Called by the scene for each queued pointer event, in the order queued, in step 3 of its frame (see
// Scene.h). The handler reaches the scene's roots (in drawing order) through Scene::Current().
using PointerHandler = std::function<void(const PointerEvent&)>;

}  // namespace eng
