#pragma once
// A one-shot countdown driven by its owner's frame updates: Start arms it, Update counts down and, once
// the time is used up, moves to Over and runs the handler once. Starting it again re-arms it.
#include <functional>

class Timer {
 public:
  enum class State { Init = 0, Update = 1, Over = 2 };

  Timer() = default;

  void Start(float time, std::function<void()> handler);
  void Update(float deltaTime);
  // Back to Init with no time left; the handler is kept.
  void Reset();

  State state() const { return _state; }
  float time() const { return _time; }

 private:
  State _state = State::Init;
  float _time = 0;
  std::function<void()> _handler;
};
