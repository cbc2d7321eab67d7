#pragma once
// The server's workers: one per open connection, which it holds for as long as the connection lasts.
// A few stand ready all along; while every one is busy another starts (up to a most), so a client
// never waits behind connections that are slow to send, and the extra ones end once idle for a while.
// Beyond the most, connections wait their turn in order.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace standins {

class WorkerPool : public httplib::TaskQueue {
 public:
  WorkerPool(size_t standing, size_t most, std::chrono::milliseconds spareIdle);
  ~WorkerPool() override;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void enqueue(std::function<void()> fn) override;
  // Runs what is queued, then ends every worker. Called once, when the server stops.
  void shutdown() override;

  size_t workers() const;  // alive now

 private:
  void Start(bool spare);  // with mutex_ held
  void Work(bool spare);
  void JoinEnded();  // with mutex_ held

  const size_t most_;
  const std::chrono::milliseconds spareIdle_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::list<std::thread> threads_;
  std::vector<std::thread::id> ended_;  // spare workers that left, to be joined
  size_t alive_ = 0, idle_ = 0;
  bool shutdown_ = false;
};

}  // namespace standins
