/*
 * Messages wait in one process-wide queue until DeliverQueued swaps it out and passes them to the
 * receiver one by one with the mutex released. That mutex guards both the queue and the receiver.
 * The current implementation is a separate static without a lock, so Install must not race with
 * Current().
 */
#include "engine/io/Native.h"

#include <exception>

#include "common/Log.h"

namespace eng {

namespace {
std::unique_ptr<Native>& Impl() {
  static std::unique_ptr<Native> impl = std::make_unique<Native>();
  return impl;
}
}  // namespace

int Native::CallInt(const std::string&, const Args&) { return 0; }
std::string Native::CallString(const std::string&, const Args&) { return {}; }
bool Native::CallBool(const std::string&, const Args&) { return false; }

Native::Channel& Native::channel() {
  static Channel c;
  return c;
}

void Native::Post(const std::string& method, const std::string& arg) {
  Channel& c = channel();
  std::lock_guard lock(c.mutex);
  c.queue.push_back({method, arg});
}

void Native::SetReceiver(Receiver receiver) {
  Channel& c = channel();
  std::lock_guard lock(c.mutex);
  c.receiver = std::move(receiver);
}

size_t Native::QueuedCount() {
  Channel& c = channel();
  std::lock_guard lock(c.mutex);
  return c.queue.size();
}

size_t Native::DeliverQueued() {
  Channel& c = channel();
  std::deque<Message> batch;
  {
    std::lock_guard lock(c.mutex);
    if (!c.receiver || c.queue.empty()) return 0;
    batch.swap(c.queue);
  }
  size_t delivered = 0;
  while (!batch.empty()) {
    Receiver receiver;
    {
      // The mutex is not recursive: a handler calling Post or SetReceiver would deadlock if the
      // lock were held across the call.
      std::lock_guard lock(c.mutex);
      receiver = c.receiver;  // a copy: the handler may replace or clear the receiver
    }
    if (!receiver) break;
    Message m = std::move(batch.front());
    batch.pop_front();
    // Counted before the call, so a message whose handler throws counts as delivered and is not
    // retried.
    ++delivered;
    try {
      receiver(m.method, m.arg);
    } catch (const std::exception& e) {
      Log::Error("Native message " + m.method + " failed: " + e.what());
    } catch (...) {
      Log::Error("Native message " + m.method + " failed");
    }
  }
  if (!batch.empty()) {  // the receiver went away mid-batch: keep the rest, ahead of newer messages
    std::lock_guard lock(c.mutex);
    while (!batch.empty()) {
      // With B and C left and D newly posted, C goes in front first, then B, giving B, C, D.
      c.queue.push_front(std::move(batch.back()));
      batch.pop_back();
    }
  }
  return delivered;
}

Native& Native::Current() { return *Impl(); }

// Destroys the previous implementation, so a reference obtained from Current() must not outlive
// this call.
void Native::Install(std::unique_ptr<Native> impl) { Impl() = impl ? std::move(impl) : std::make_unique<Native>(); }

void Native::Reset() {
  Install(nullptr);
  Channel& c = channel();
  std::lock_guard lock(c.mutex);
  c.queue.clear();
  c.receiver = nullptr;
}

}  // namespace eng
