#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace eng {

namespace {
// Float frame times summed over many frames land a hair short of the wait (78 * 1/60 vs 1.3).
constexpr double kWaitEpsilon = 1e-6;
}  // namespace

using P = Routine::promise_type;

P::Suspend P::await_transform(Seconds s) {
  wait = Wait::GameTime;
  sinceFrame = Time::frameCount();
  remaining = s.seconds;
  return {};
}

P::Suspend P::await_transform(SecondsRealtime s) {
  wait = Wait::RealTime;
  sinceFrame = Time::frameCount();
  remaining = s.seconds;
  return {};
}

P::Suspend P::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  sinceFrame = Time::frameCount();
  return {};
}

P::Suspend P::await_transform(Until u) {
  wait = Wait::Until;
  sinceFrame = Time::frameCount();
  until = std::move(u.predicate);
  return {};
}

P::ChildAwaiter P::await_transform(Routine r) { return ChildAwaiter{this, r.Release()}; }

P::OtherAwaiter P::await_transform(const RoutineHandle& h) {
  const bool ready = !h.IsRunning();
  if (!ready) {
    wait = Wait::Other;
    sinceFrame = Time::frameCount();
    other = h.task();
  }
  return OtherAwaiter{ready};
}

bool P::ChildAwaiter::await_ready() {
  if (!child) return true;  // an empty Routine ends at once
  child.resume();
  if (child.done()) return true;
  self->wait = Wait::Child;
  self->child = child;
  child = {};
  return false;
}

void P::ChildAwaiter::await_resume() {
  // Either the child ended during await_ready (we still hold it) or it ended while we were suspended
  // (the promise holds it). Take it, free it, and pass its error on.
  Handle done = child ? child : std::exchange(self->child, {});
  if (!done) return;
  std::exception_ptr e = done.promise().error;
  done.destroy();
  if (e) std::rethrow_exception(e);
}

bool Routine::Advance(Handle h, int64_t frame, float dt, float unscaledDt) {
  auto& p = h.promise();
  switch (p.wait) {
    case Wait::None:
      break;
    case Wait::Child:
      if (!Advance(p.child, frame, dt, unscaledDt)) return false;
      break;  // the child ended: the awaiting routine goes on in this same frame
    case Wait::NextFrame:
      if (frame <= p.sinceFrame) return false;
      break;
    case Wait::GameTime:
    case Wait::RealTime:
      if (frame <= p.sinceFrame) return false;
      p.remaining -= (p.wait == Wait::GameTime ? dt : unscaledDt);
      if (p.remaining > kWaitEpsilon) return false;
      break;
    case Wait::Until:
      if (frame <= p.sinceFrame) return false;
      if (p.until && !p.until()) return false;
      break;
    case Wait::Other:
      if (auto t = p.other.lock(); t && t->running()) return false;
      break;
  }
  p.wait = Wait::None;
  p.until = nullptr;
  p.other.reset();
  h.resume();
  return h.done();
}

void RoutineHandle::Stop() const {
  auto t = task_.lock();
  if (!t || !t->running()) return;
  t->state = detail::RoutineTask::State::Stopped;
  if (!t->resuming) t->DestroyFrame();
}

}  // namespace eng
