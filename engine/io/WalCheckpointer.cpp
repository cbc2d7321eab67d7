#include "engine/io/WalCheckpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/io/Log.h"

namespace eng {
namespace {
constexpr uint32_t kWritesPerCheckpoint = 200;  // SQLite's own default is every ~1000 pages
}  // namespace

WalCheckpointer::WalCheckpointer(std::string path) : path_(std::move(path)), worker_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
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

void WalCheckpointer::Run() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    Log::Error("stored settings: the checkpoint worker cannot open " + path_ + "; the log grows until the next start");
    sqlite3_close(db);
    return;
  }
  sqlite3_busy_timeout(db, 100);
  // A connection takes the file for one with a log only once it has read it; before that every
  // checkpoint asked of it does nothing.
  sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_ || pending_ >= kWritesPerCheckpoint; });
    const bool last = stop_;
    if (pending_ > 0) {
      pending_ = 0;
      lock.unlock();
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
      ++done_;
    }
    if (last) break;
  }
  lock.unlock();
  sqlite3_close(db);
}

}  // namespace eng
