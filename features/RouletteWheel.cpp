/*
 * Turns the wheel frame by frame through the states Start, End and Stop. For slot 2 the target is
 * 90 degrees: slowing starts at 1170 and rest comes at 1890, five turns on, which looks like 90.
 */
#include "features/RouletteWheel.h"

#include <algorithm>
#include <cmath>

RouletteWheel::RouletteWheel(eng::Node& wheel, const Settings& settings) : _wheel(wheel), _settings(settings) {}

// Without this call both rates stay 0 and the wheel creeps at MinSpeed.
void RouletteWheel::Init() {
  _acceleration = _settings.Acceleration;
  _deceleration = _settings.Deceleration;
}

void RouletteWheel::Reset() {
  _state = State::Stop;
  _wheel.localRotation = 0;
}

void RouletteWheel::Begin(int32_t index) {
  _index = index;
  _state = State::Start;
  // The angle the wheel shows, within one turn: a wheel at rest after five turns stands at its slot.
  float angle = std::fmod(_wheel.localRotation, ROUND);
  if (angle < 0) angle += ROUND;
  _rotation = angle;
}

bool RouletteWheel::Advance(float dt) {
  const float target = static_cast<float>(_index) * SlotDegrees;
  switch (_state) {
    case State::Stop:
      return false;
    case State::Start:
      _speed = std::clamp(_speed + _acceleration * dt, _settings.MinSpeed, _settings.MaxSpeed);
      _rotation += _speed * dt;
      _wheel.localRotation = _rotation;
      if (_rotation >= target + SlowDownAt) _state = State::End;
      return false;
    case State::End:
      // MinSpeed keeps the wheel from stalling short of its slot. With the default settings it
      // slows from 1080 to roughly 120 over the last two turns.
      _speed = std::clamp(_speed - _deceleration * dt, _settings.MinSpeed, _settings.MaxSpeed);
      _rotation += _speed * dt;
      _wheel.localRotation = _rotation;
      if (_rotation < target + RestAt) return false;
      // The last step may overshoot, so the wheel is set to the exact angle.
      _wheel.localRotation = RestAngle(_index);
      _rotation = 0;
      _state = State::Stop;
      return true;
  }
  return false;
}
