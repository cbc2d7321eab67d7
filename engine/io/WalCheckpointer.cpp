#include "engine/io/WalCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/Log.h"

namespace eng {
namespace {
constexpr uint32_t kWritesPerCheckpoint = 200;  // SQLite's own default is every ~1000 pages
constexpr int kShortSteps = 200;                // of 50 us: the first 10 ms of a wait for a lock

// The worker's own wait for a lock, when it starts the log over: the store's writes wait for it
// then, so the wait is kept short (another process reading the file may hold it back longer).
int WorkerWaits(void*, int count) {
  if (count >= kShortSteps) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(50));
  return 1;
}
}  // namespace

WalCheckpointer::WalCheckpointer(std::string path, int longLogPages)
    : path_(std::move(path)), longLogPages_(longLogPages), longLog_(longLogPages) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    Log::Error("stored settings: the checkpoint worker cannot open " + path_ + "; the log grows until the next start");
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_handler(db_, WorkerWaits, nullptr);
  // A connection that has read nothing has not opened the log yet, and its checkpoints do nothing at
  // all (SQLite answers them as if the file were not in WAL mode): the log would grow without end.
  sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  worker_ = std::thread([this] { Run(); });
}

int WalCheckpointer::ShortWaits(void*, int count) {
  if (count < kShortSteps) std::this_thread::sleep_for(std::chrono::microseconds(50));
  else if (count < kShortSteps + 1990) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  else return 0;
  return 1;
}

int WalCheckpointer::Committed(void* worker, sqlite3*, const char*, int logPages) {
  // The log starts over only at a write that finds all of it copied, which a passive checkpoint
  // never leaves while writes go on through it (saves without a pause, or a disk slower than the
  // saves): the log would grow for the whole session, each save adding to its end. A long log is
  // copied while the store's writes wait (BeforeWrite), and the next write starts it over. They
  // wait at once when the log grows on while the worker is still busy with an earlier checkpoint.
  // The wait is as long as a checkpoint, so it is kept for logs far longer than a game's saves
  // leave at 60 frames a second, where a checkpoint finishes between two saves.
  auto* self = static_cast<WalCheckpointer*>(worker);
  const int longLog = self->longLog_.load(std::memory_order_relaxed);
  if (logPages < longLog || !self->worker_.joinable()) return SQLITE_OK;
  {
    std::lock_guard lock(self->mutex_);
    if (logPages >= longLog + self->longLogPages_) self->holding_.store(true);
    if (self->restart_) return SQLITE_OK;
    self->restart_ = true;
  }
  self->wake_.notify_one();
  return SQLITE_OK;
}

void WalCheckpointer::BeforeWrite() {
  if (!holding_.load(std::memory_order_acquire)) return;
  std::unique_lock lock(mutex_);
  resumed_.wait(lock, [this] { return !holding_.load(); });
}

WalCheckpointer::~WalCheckpointer() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
  sqlite3_close(db_);
}

void WalCheckpointer::Wrote() {
  bool batch;
  {
    std::lock_guard lock(mutex_);
    batch = ++pending_ >= kWritesPerCheckpoint;
  }
  if (batch) wake_.notify_one();
}

uint64_t WalCheckpointer::checkpoints() const {
  std::lock_guard lock(mutex_);
  return done_;
}

bool WalCheckpointer::caughtUp() const {
  std::lock_guard lock(mutex_);
  return pending_ == 0 && !running_;
}

void WalCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, std::chrono::seconds(1),
                   [this] { return stop_ || restart_ || pending_ >= kWritesPerCheckpoint; });
    const bool last = stop_;
    const bool restart = restart_;
    if (pending_ > 0 || restart) {
      pending_ = 0;
      running_ = true;
      if (restart) holding_.store(true);
      lock.unlock();
      int log = 0, copied = 0;
      const int rc = sqlite3_wal_checkpoint_v2(
          db_, nullptr, restart ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
      // Held back by another process's reader: not again before the log is longer by as much, so
      // that the writes do not wait at every save.
      if (restart) longLog_.store(rc == SQLITE_OK && copied == log ? longLogPages_ : std::max(log, 0) + longLogPages_);
      lock.lock();
      if (restart) {
        restart_ = false;
        holding_.store(false);
        resumed_.notify_all();
      }
      running_ = false;
      ++done_;
    }
    if (last) break;
  }
  holding_.store(false);
  resumed_.notify_all();
}

}  // namespace eng
