#include "foundation/Timer.h"

void Timer::Start(float time, std::function<void()> handler) {
  _state = State::Update;
  _time = time;
  _handler = std::move(handler);
}

void Timer::Update(float deltaTime) {
  if (_state != State::Update) return;
  _time -= deltaTime;
  if (_time > 0) return;
  _state = State::Over;
  _time = 0;
  if (_handler) {
    // A copy, so that a handler may re-arm this timer with a new handler while it runs.
    const auto handler = _handler;
    handler();
  }
}

void Timer::Reset() {
  _state = State::Init;
  _time = 0;
}
