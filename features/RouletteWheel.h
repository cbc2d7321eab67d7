#pragma once
// The turning wheel of both roulettes: it speeds up until it has passed three full turns beyond the
// target slot, slows down for two more, and comes to rest exactly on the target slot five turns on
// (slot i sits at i x 45 degrees; the wheel turns counter-clockwise, the positive direction).
#include <cstdint>

#include "engine/core/Node.h"

class RouletteWheel {
 public:
  enum class State { Stop = 0, Start = 1, End = 2 };

  static constexpr float ROUND = 360.0f;
  static constexpr float SlotDegrees = 45.0f;
  // Turns past the target slot at which the wheel starts slowing down, and at which it rests.
  static constexpr float SlowDownAt = 3 * ROUND;
  static constexpr float RestAt = 5 * ROUND;

  // Degrees per second squared and degrees per second, set with the scene.
  struct Settings {
    float Acceleration = 900;
    float Deceleration = 800;
    float MaxSpeed = 1080;
    float MinSpeed = 60;
  };

  RouletteWheel(eng::Node& wheel, const Settings& settings);

  // Takes the acceleration and deceleration from the settings (once, when the screen is set up).
  void Init();
  // Stopped, at angle 0.
  void Reset();
  // Starts turning towards slot index from where the wheel stands now.
  void Begin(int32_t index);
  // One frame of motion; true in the frame the wheel comes to rest.
  bool Advance(float dt);

  // Where the wheel rests for slot index.
  static float RestAngle(int32_t index) { return static_cast<float>(index) * SlotDegrees + RestAt; }

  State state() const { return _state; }
  float speed() const { return _speed; }
  float rotation() const { return _rotation; }
  int32_t index() const { return _index; }
  const Settings& settings() const { return _settings; }

 private:
  eng::Node& _wheel;
  Settings _settings;
  State _state = State::Stop;
  float _speed = 0;  // kept from one spin to the next
  float _acceleration = 0;
  float _deceleration = 0;
  float _rotation = 0;  // degrees turned, from where the spin began
  int32_t _index = 0;
};
