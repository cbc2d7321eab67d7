#include "standins/WorkerPool.h"

#include <algorithm>

namespace standins {

WorkerPool::WorkerPool(size_t standing, size_t most, std::chrono::milliseconds spareIdle)
    : most_(std::max(most, standing)), spareIdle_(spareIdle) {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < standing; ++i) Start(false);
}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::Start(bool spare) {
  ++alive_;
  threads_.emplace_back([this, spare] { Work(spare); });
}

void WorkerPool::JoinEnded() {
  for (const auto id : ended_) {
    const auto it =
        std::find_if(threads_.begin(), threads_.end(), [id](const std::thread& t) { return t.get_id() == id; });
    if (it == threads_.end()) continue;
    it->join();  // it has left Work: joining does not wait for the lock we hold
    threads_.erase(it);
  }
  ended_.clear();
}

void WorkerPool::enqueue(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  JoinEnded();
  jobs_.push_back(std::move(fn));
  // Every idle worker may already be promised a job queued before this one.
  if (jobs_.size() > idle_ && alive_ < most_) {
    Start(true);
  } else {
    wake_.notify_one();
  }
}

void WorkerPool::Work(bool spare) {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    const auto ready = [this] { return !jobs_.empty() || shutdown_; };
    const bool woken = spare ? wake_.wait_for(lock, spareIdle_, ready) : (wake_.wait(lock, ready), true);
    --idle_;
    if (jobs_.empty()) {
      if (shutdown_ || !woken) break;
      continue;
    }
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    job = nullptr;
    lock.lock();
  }
  --alive_;
  if (spare && !shutdown_) ended_.push_back(std::this_thread::get_id());
}

void WorkerPool::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (shutdown_) return;
    shutdown_ = true;
    JoinEnded();
  }
  wake_.notify_all();
  // The server queues nothing once it stops, so the list no longer changes.
  for (auto& t : threads_) t.join();
  threads_.clear();
}

size_t WorkerPool::workers() const {
  std::lock_guard lock(mutex_);
  return alive_;
}

}  // namespace standins
