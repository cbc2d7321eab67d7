#pragma once
// Moves the write-ahead log's checkpoints of one SQLite file off the game's thread. A checkpoint
// copies the log back into the database and syncs it to disk, which can take longer than a frame;
// commits themselves do not sync in WAL mode with synchronous=NORMAL. The store turns SQLite's own
// automatic checkpoint off and tells this worker about its writes; the worker checkpoints on its own
// connection (PASSIVE: it never blocks the writer) after a batch of writes or a quiet second. That
// connection is opened at construction, while the file is known to be there, not whenever the
// worker thread first runs. A log that grows long all the same (writes that never pause for a
// checkpoint to finish) is copied whole while the writes wait, as SQLite's own checkpoint would.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

class WalCheckpointer {
 public:
  // A log of longLogPages pages (4 KB each) that the checkpoints could not finish is copied whole
  // while the store's writes wait.
  static constexpr int kLongLogPages = 16384;
  explicit WalCheckpointer(std::string path, int longLogPages = kLongLogPages);
  ~WalCheckpointer();  // one last checkpoint, then the worker ends
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // SQLite's log hook for the store's connection (worker: this), told the log's length after each
  // commit: a long log the checkpoints could not finish is copied while the store's writes wait.
  static int Committed(void* worker, sqlite3*, const char*, int logPages);
  void BeforeWrite();            // waits while the worker copies a long log
  void Wrote();                  // one committed write
  uint64_t checkpoints() const;  // checkpoints run so far (tests)
  bool caughtUp() const;         // every write so far is in a finished checkpoint (tests)

  // SQLite busy handler for the store's connection: waits for another connection's lock, 50 us
  // steps for the first 10 ms (SQLite's own wait sleeps 1, 2, 5, 10 ... ms: a frame's save would
  // wait a millisecond for a lock held a few microseconds), then 1 ms steps, about two seconds in all.
  static int ShortWaits(void*, int count);

 private:
  void Run();

  std::string path_;
  sqlite3* db_ = nullptr;  // opened by the constructor, used by the worker only
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable resumed_;    // the writes held back may go on
  std::atomic<bool> holding_ = false;  // the worker holds the writes back
  uint32_t pending_ = 0;
  uint64_t done_ = 0;
  bool running_ = false;
  bool restart_ = false;  // the log is long: copy all of it, holding the writes back
  const int longLogPages_;
  std::atomic<int> longLog_;  // the log's length (pages) that asks for that
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace eng
