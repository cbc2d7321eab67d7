#pragma once
// Frame time of the running game, advanced once per frame by the scene (Scene::Step).
//   unscaledDeltaTime  the frame's real length in seconds, as the window loop measured it
//   deltaTime          unscaledDeltaTime * timeScale: the game time that passed this frame
//   time               game seconds since start (sum of deltaTime)
//   unscaledTime       real seconds since start (sum of unscaledDeltaTime)
//   frameCount         frames stepped since start (the first Step makes it 1)
// The values are process-wide, like the rest of the frame: every scene steps the same clock, and a
// scene load keeps time running. Tests start from Reset().
#include <cstdint>

namespace eng {

class Time {
 public:
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static int64_t frameCount() { return frameCount_; }

  // Game-time multiplier; 0 pauses game time (routines waiting real time and the frame still run).
  // Negative or NaN values are taken as 0.
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale);

  // Frames per second the window loop aims for; 0 or less means as fast as the display allows.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Seconds one frame should last at the target rate (0 when unlimited).
  static double TargetFrameSeconds() { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0; }

  // Back to the start state: no frames, time 0, scale 1, target 60 fps.
  static void Reset();

  // Moves time on by one frame of dt real seconds (the scene calls this first in every Step).
  static void AdvanceFrame(float dt);

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline int targetFrameRate_ = 60;
};

}  // namespace eng
