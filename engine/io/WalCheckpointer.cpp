#include "engine/io/WalCheckpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/io/Log.h"

namespace eng {
namespace {
constexpr uint32_t kWritesPerCheckpoint = 200;  // SQLite's own default is every ~1000 pages
}  // namespace

WalCheckpointer::WalCheckpointer(std::string path) : path_(std::move(path)) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    Log::Error("stored settings: the checkpoint worker cannot open " + path_ + "; the log grows until the next start");
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 100);
  // A connection that has read nothing has not opened the log yet, and its checkpoints do nothing at
  // all (SQLite answers them as if the file were not in WAL mode): the log would grow without end.
  sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  worker_ = std::thread([this] { Run(); });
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
    wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_ || pending_ >= kWritesPerCheckpoint; });
    const bool last = stop_;
    if (pending_ > 0) {
      pending_ = 0;
      running_ = true;
      lock.unlock();
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
      running_ = false;
      ++done_;
    }
    if (last) break;
  }
}

}  // namespace eng
