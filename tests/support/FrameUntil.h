#pragma once
// Frames until a condition holds, for tests whose frames wait on real threads (a loopback server, a
// worker): each frame is followed by a millisecond of real time so the other side can answer.
#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Runs frame() until pred holds, at most `frames` times; whether it holds.
inline bool FrameUntil(const std::function<void()>& frame, const std::function<bool()>& pred, int frames = 3000) {
  for (int i = 0; i < frames && !pred(); ++i) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

}  // namespace testing_support
