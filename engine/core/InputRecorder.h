#pragma once
// Records what enters one scene's frames from outside: each frame's length and the pointer events it
// handles, numbered from the first recorded frame (0). A replay that feeds the same frames back, in
// the same order, plays the same game. While a recording runs the clock follows the frames: it is
// fixed when the recording starts and moves by each frame's length, so the replay can move it the
// same way (Clock::Advance by the frame's dt before stepping the frame).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Input.h"

namespace eng {

class Scene;

struct RecordedFrame {
  int64_t frame = 0;
  float dt = 0;
  std::vector<PointerEvent> pointers;
};

class InputRecorder {
 public:
  using Sink = std::function<void(const RecordedFrame&)>;

  // Records the frames of `scene` from its next Step on, handing each to `sink`; fixes the clock.
  // A running recording is replaced.
  static void Start(const Scene* scene, Sink sink);
  // Ends the recording (the clock stays fixed where the last frame left it).
  static void Stop();
  static bool Active();
  // Frames recorded so far.
  static int64_t Frames();

  // Scene::Step calls this first in every frame, with the pointer events queued for the frame.
  static void OnFrame(const Scene& scene, float dt, const std::vector<PointerEvent>& pointers);
};

}  // namespace eng
