/*
 * Holds one process-wide recording and, in each frame of the scene it was started on, moves the
 * clock by the frame's length before passing the frame to the sink.
 */
#include "engine/core/InputRecorder.h"

#include <chrono>

#include "engine/io/Clock.h"

namespace eng {

namespace {
struct Recording {
  const Scene* scene = nullptr;
  InputRecorder::Sink sink;
  int64_t frames = 0;
};
Recording g_recording;
}  // namespace

void InputRecorder::Start(const Scene* scene, Sink sink) {
  g_recording = Recording{scene, std::move(sink), 0};
  Clock::SetNow(Clock::Now());
}

void InputRecorder::Stop() { g_recording = Recording{}; }

bool InputRecorder::Active() { return g_recording.scene != nullptr; }

int64_t InputRecorder::Frames() { return g_recording.frames; }

void InputRecorder::OnFrame(const Scene& scene, float dt, const std::vector<PointerEvent>& pointers) {
  if (&scene != g_recording.scene) return;
  Clock::Advance(std::chrono::duration<double>(dt));
  // The number is taken before the increment, so the first frame is 0 while Frames() already reads
  // 1 inside its sink call.
  RecordedFrame f{g_recording.frames++, dt, pointers};
  if (g_recording.sink) g_recording.sink(f);
}

}  // namespace eng
