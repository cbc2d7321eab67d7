#pragma once
// Moves the write-ahead log's checkpoints of one SQLite file off the game's thread. A checkpoint
// copies the log back into the database and syncs it to disk, which can take longer than a frame;
// commits themselves do not sync in WAL mode with synchronous=NORMAL. The store turns SQLite's own
// automatic checkpoint off and tells this worker about its writes; the worker checkpoints on its own
// connection (PASSIVE: it never blocks the writer) after a batch of writes or a quiet second. That
// connection is opened at construction, while the file is known to be there, not whenever the
// worker thread first runs.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

class WalCheckpointer {
 public:
  explicit WalCheckpointer(std::string path);
  ~WalCheckpointer();  // one last checkpoint, then the worker ends
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  void Wrote();                  // one committed write
  uint64_t checkpoints() const;  // checkpoints run so far (tests)
  bool caughtUp() const;         // every write so far is in a finished checkpoint (tests)

 private:
  void Run();

  std::string path_;
  sqlite3* db_ = nullptr;  // opened by the constructor, used by the worker only
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  uint32_t pending_ = 0;
  uint64_t done_ = 0;
  bool running_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace eng
