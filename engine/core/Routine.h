#pragma once
// Cooperative routines on C++20 coroutines: timed steps that read like a list of steps.
//
//   eng::Routine Hatch(Farm* farm) {           // parameters by value: the frame outlives the caller
//     farm->ShowEgg();
//     co_await eng::Seconds(1.3f);             // game time (scaled by Time::timeScale)
//     co_await eng::NextFrame();
//     co_await eng::Until([farm] { return farm->ready(); });
//     co_await Crack(farm);                    // runs another routine to its end
//   }
//   component->StartRoutine(Hatch(farm), "Hatch");
//
// A routine runs at once, when started, up to its first wait. Every wait resumes no earlier than the
// next frame, in the scene's routine step (after Update): a wait of s seconds started in frame F
// resumes in the first frame F+n whose summed frame time reaches s (1.3 s at 1/60 s: frame F+78).
// Awaiting another routine starts it immediately and resumes when it ends (same frame); an error in it
// reaches the awaiting routine. Awaiting a RoutineHandle waits until that routine ends or stops.
// An error that leaves a routine is logged and ends that routine only.
// Never make a capturing lambda a coroutine: its captures die with the lambda object.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace eng {

class Component;

// Awaitables.
struct Seconds {  // game time
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
};
struct SecondsRealtime {  // unscaled time: keeps running while the game is paused
  explicit SecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct Until {  // checked once per frame from the next frame on
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

class RoutineHandle;
namespace detail {
struct RoutineTask;
}

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, NextFrame, GameTime, RealTime, Until, Child, Other };

  struct promise_type {
    Wait wait = Wait::None;
    int64_t sinceFrame = 0;  // the frame in which the wait began: it never resumes in that frame
    double remaining = 0;
    std::function<bool()> until;
    Handle child;                              // the routine this one awaits (owned)
    std::weak_ptr<detail::RoutineTask> other;  // a started routine this one awaits
    std::exception_ptr error;

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() {
      if (child) child.destroy();
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) const noexcept {}
      void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
      promise_type* self;
      Handle child;
      bool await_ready();
      void await_suspend(Handle) noexcept {}
      void await_resume();
    };
    struct OtherAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(Handle) const noexcept {}
      void await_resume() const noexcept {}
    };

    Suspend await_transform(Seconds s);
    Suspend await_transform(SecondsRealtime s);
    Suspend await_transform(NextFrame);
    Suspend await_transform(Until u);
    ChildAwaiter await_transform(Routine r);
    OtherAwaiter await_transform(const RoutineHandle& h);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

  // Drives a suspended routine by one frame: resumes it when its wait is over. Returns true when the
  // routine has ended. `frame`, `dt` and `unscaledDt` describe the frame being run. May throw what a
  // waiting predicate throws.
  static bool Advance(Handle h, int64_t frame, float dt, float unscaledDt);

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
// One started routine, owned by the scene that runs it.
struct RoutineTask {
  enum class State { Running, Finished, Stopped };
  Routine::Handle handle;
  Component* owner = nullptr;  // null for scene-level routines
  std::string name;
  State state = State::Running;
  bool resuming = false;  // its code is on the stack: destroying the frame waits until it suspends

  RoutineTask() = default;
  RoutineTask(const RoutineTask&) = delete;
  RoutineTask& operator=(const RoutineTask&) = delete;
  ~RoutineTask() { DestroyFrame(); }
  bool running() const { return state == State::Running; }
  void DestroyFrame() {
    if (handle) handle.destroy();
    handle = {};
  }
};
}  // namespace detail

// Refers to a started routine without owning it. Empty when the routine could not start.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> t) : task_(std::move(t)) {}
  // True while the routine has neither ended nor been stopped.
  bool IsRunning() const {
    auto t = task_.lock();
    return t && t->running();
  }
  void Stop() const;
  const std::weak_ptr<detail::RoutineTask>& task() const { return task_; }

 private:
  std::weak_ptr<detail::RoutineTask> task_;
};

}  // namespace eng
