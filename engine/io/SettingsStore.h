#pragma once
// The stored-settings store: string and int values by key, one SQLite file (WAL), every Set durable
// when it returns. The process has one current store (Settings()); the app opens it in the user's data
// directory, tests open a temporary file or memory.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/SettingsSalvage.h"
#include "engine/io/ThrottledLog.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class WalCheckpointer;

class SettingsStore {
 public:
  // Opens (or creates) the store at path; ":memory:" keeps it in memory.
  //
  // A file whose pages are damaged is checked for at open (SQLite's quick check): the file (with its
  // write-ahead log) is first copied beside it as "<path>.damaged-<yyyyMMddHHmmss>", then replaced by
  // a new store holding every entry that could still be read, and the error is logged naming both.
  //
  // When the file cannot keep data (it cannot be opened or is not a database, its folder is missing,
  // is a file or is read-only, the file is read-only, a first write fails) the error is logged naming
  // the file and the store falls back to memory, starting from what could still be read, so that the
  // game keeps running; ok() then reports false and error() says why in a sentence naming the file.
  // longLogPages: the length of a log that the checkpoints could not finish at which the writes wait
  // while it is copied whole (0: the checkpoint worker's own, 64 MB).
  explicit SettingsStore(const std::string& path, int longLogPages = 0);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool ok() const { return error_.empty(); }
  // The copy of a damaged file that this open kept and rebuilt the store from ("" when none).
  const std::string& damagedCopy() const { return damagedCopy_; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  // Every write so far is in a finished checkpoint of the store's worker (tests; true without one).
  bool checkpointsCaughtUp() const;

  bool HasKey(const std::string& key);
  std::string GetString(const std::string& key, const std::string& defaultValue = "");
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  // Set* return false when the write did not reach the file. Failed writes are logged once, then at
  // most once a minute while they go on; the first write that works again logs one info line.
  bool SetString(const std::string& key, const std::string& value);
  bool SetInt(const std::string& key, int32_t value);
  void DeleteKey(const std::string& key);
  // Keys in ascending order, optionally only those starting with prefix.
  std::vector<std::string> Keys(const std::string& prefix = "");

  // The copies of damaged files kept beside the store at path, oldest first.
  static std::vector<std::string> DamagedCopies(const std::string& path);
  // The entries that can still be read from such a copy, in key order; the copy is not changed.
  static std::vector<SettingsEntry> ReadDamagedCopy(const std::string& copy);

 private:
  bool OpenAt(const std::string& path, std::vector<SettingsEntry>* readable);
  bool Open(const std::string& path, int flags);
  std::string Damage();
  bool Repair(const std::string& damage, std::vector<SettingsEntry>* readable);
  bool Probe();
  bool CannotKeep(const std::string& sqliteMessage, std::vector<SettingsEntry>* readable);
  std::vector<SettingsEntry> ReadAll();
  void Put(const SettingsEntry& entry);
  template <typename T>
  T Get(const std::string& key, const T& defaultValue);
  void Close();
  bool Prepare();
  bool Fail(const char* what);  // logs, returns false
  bool WriteFailed();           // logs (throttled), returns false
  void BeforeWrite();
  void Wrote();

  std::string path_;
  [[maybe_unused]] int longLogPages_ = 0;  // the browser's store keeps no log to check
  std::string error_;
  std::string damagedCopy_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  std::unique_ptr<WalCheckpointer> checkpointer_;  // file stores only
  ThrottledLog writeFailures_;
};

// The process's current store. Until one is installed a memory store is used.
SettingsStore& Settings();
// Installs a store (the previous one is closed). Returns the new current store.
SettingsStore& InstallSettings(std::unique_ptr<SettingsStore> store);

}  // namespace eng
