#include "engine/io/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "engine/io/Clock.h"
#include "common/Log.h"
#include "engine/io/WalCheckpointer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace {
namespace fs = std::filesystem;

constexpr const char* kTable = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
#ifdef __EMSCRIPTEN__
// In a page the file lives in memory and the page copies it to IndexedDB after commits: one
// connection and a plain journal, so there is one file to copy and no checkpoints (and no threads).
constexpr const char* kModes = "PRAGMA locking_mode=EXCLUSIVE;PRAGMA journal_mode=DELETE;PRAGMA synchronous=NORMAL;";
#else
constexpr const char* kModes = "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;";
#endif
// The table is the first thing a new store creates, so its root is page 2 unless the schema says otherwise.
constexpr uint32_t kUsualRoot = 2;

// Declared first in each method that uses a shared statement, so it runs on every return, after
// the result or error message has been taken. Without the reset a finished lookup would keep its
// read transaction open; clearing the bindings drops pointers to the caller's strings.
struct Reset {
  sqlite3_stmt* s;
  ~Reset() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

bool IsFile(const std::string& path) { return !path.empty() && path != ":memory:"; }

bool Exec(sqlite3* db, const std::string& sql, std::string* error) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
  // SQLite may fail without setting msg; the connection's own message serves then.
  if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return rc == SQLITE_OK;
}

// Why a file store at path cannot keep data, in words, as far as the file system tells; otherwise
// what SQLite said.
std::string Diagnose(const std::string& path, const std::string& sqliteMessage) {
  // Checks run from the folder down to the file and the first that applies is the answer. A file
  // that does not exist yet passes on to the folder check.
  std::error_code ec;
  const fs::path file(path);
  const std::string dir = file.has_parent_path() ? file.parent_path().string() : ".";
  if (!fs::exists(dir, ec)) return "the folder " + dir + " does not exist";
  if (!fs::is_directory(dir, ec)) return dir + " is a file, not a folder";
  if (fs::is_directory(file, ec)) return path + " is a folder, not a file";
  if (fs::exists(file, ec) && access(path.c_str(), W_OK) != 0) return path + " is read-only";
  // A writable file is not enough: the log files are created beside it.
  if (access(dir.c_str(), W_OK) != 0) return "the folder " + dir + " is read-only";
  return sqliteMessage;
}

// "<path>.damaged-<yyyyMMddHHmmss>", kept apart from earlier copies made within the same second.
std::string DamagedCopyName(const std::string& path) {
  const CivilTime t = Clock::ToCivil(Clock::NowLocalTicks());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::string name = path + ".damaged-" + stamp;
  std::error_code ec;
  // The log's name is tested too, since a copy is a pair of files. The second copy within a second
  // ends in -2, the third in -3.
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
    name = path + ".damaged-" + stamp + "-" + std::to_string(n);
  return name;
}

// Opening for reading is enough for fsync and also works on a folder, which Repair needs to make
// its rename durable.
bool Sync(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

std::string FolderOf(const std::string& path) {
  const fs::path file(path);
  return file.has_parent_path() ? file.parent_path().string() : ".";
}

// Copies the file and its write-ahead log (the log holds the latest commits) to name.
bool CopyWithLog(const std::string& path, const std::string& name, std::string& error) {
  std::error_code ec;
  const bool log = fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0;  // SQLite leaves it empty
  if (fs::copy_file(path, name, ec) && (!log || fs::copy_file(path + "-wal", name + "-wal", ec)) && Sync(name) &&
      (!log || Sync(name + "-wal")))
    return true;
  // ec is clear when both copies succeeded but a sync failed. Either way no half copy is left
  // behind.
  error = ec ? ec.message() : "the copy could not be synced";
  fs::remove(name, ec);
  fs::remove(name + "-wal", ec);
  return false;
}

// A new store file at path holding entries, durable when this returns true.
bool WriteStore(const std::string& path, const std::vector<SettingsEntry>& entries, std::string& error) {
  // All entries go into one transaction, so a failure on the way leaves none of them committed.
  // The keys must be distinct, as a plain INSERT fails on a duplicate; SettingsSalvage delivers
  // them from a map.
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  // A plain journal and a full sync: the file is complete on its own once the commit returns.
  ok = ok && Exec(db, std::string("PRAGMA journal_mode=DELETE;PRAGMA synchronous=FULL;") + kTable + "BEGIN;", &error);
  sqlite3_stmt* put = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO kv(key,value) VALUES(?1,?2)", -1, &put, nullptr) == SQLITE_OK;
  for (size_t i = 0; ok && i < entries.size(); ++i) {
    const SettingsEntry& e = entries[i];
    // SQLITE_STATIC makes no copy: entries outlives the step that reads the bytes.
    sqlite3_bind_text(put, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
    if (const auto* text = std::get_if<std::string>(&e.value))
      sqlite3_bind_text(put, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    else sqlite3_bind_int64(put, 2, std::get<int64_t>(e.value));
    ok = sqlite3_step(put) == SQLITE_DONE;
    sqlite3_reset(put);
  }
  // Before the close, which SQLite refuses while a statement is open.
  sqlite3_finalize(put);
  ok = ok && Exec(db, "COMMIT;", &error);
  // Exec has filled error if it was the one to fail; an open, prepare or insert failure is fetched
  // here, while the connection still exists.
  if (!ok && error.empty()) error = db ? sqlite3_errmsg(db) : "out of memory";
  sqlite3_close(db);
  return ok;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& path, int longLogPages) : path_(path), longLogPages_(longLogPages) {
  std::vector<SettingsEntry> readable;
  if (OpenAt(path, &readable)) return;
  Log::Error("stored settings: " + error_ + "; keeping settings in memory" +
             (readable.empty()
                  ? ""
                  : ", starting from the " + std::to_string(readable.size()) + " entries that could be read"));
  Close();
  const std::string why = error_;
  OpenAt(":memory:", nullptr);
  for (const SettingsEntry& e : readable) Put(e);
  error_ = why;
}

SettingsStore::~SettingsStore() { Close(); }

void SettingsStore::Close() {
  if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
  checkpointer_.reset();
  sqlite3_finalize(get_);
  sqlite3_finalize(put_);
  sqlite3_finalize(del_);
  get_ = put_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SettingsStore::Open(const std::string& path, int flags) {
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
  sqlite3_busy_handler(db_, WalCheckpointer::ShortWaits, nullptr);
  return true;
}

bool SettingsStore::OpenAt(const std::string& path, std::vector<SettingsEntry>* readable) {
  error_.clear();
  if (!Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX))
    return CannotKeep(db_ ? sqlite3_errmsg(db_) : "out of memory", readable);
  const bool file = IsFile(path);
  // Before anything is written: a damaged file is copied and rebuilt, never written over.
  if (file) {
    // Closing would move the log into the file: not before the file is known to be sound.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (const std::string damage = Damage(); !damage.empty() && !Repair(damage, readable)) return false;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  std::string msg;
  if (!Exec(db_, std::string(kModes) + kTable, &msg)) return CannotKeep(msg, readable);
  if (!Prepare()) return CannotKeep(error_, readable);
  if (file) {
    // SQLite opens a file it may not write read-only without a word, and a full disk only shows at
    // the first commit: both are found here, at the start, not at the first save.
    if (sqlite3_db_readonly(db_, "main") == 1) return CannotKeep("the file can only be read", readable);
    if (!Probe()) return CannotKeep(sqlite3_errmsg(db_), readable);
#ifndef __EMSCRIPTEN__
    // Checkpoints (the only step that syncs to disk) run on a worker, never inside a frame's save.
    Exec(db_, "PRAGMA wal_autocheckpoint=0;", nullptr);
    checkpointer_ = longLogPages_ > 0 ? std::make_unique<WalCheckpointer>(path, longLogPages_)
                                      : std::make_unique<WalCheckpointer>(path);
    sqlite3_wal_hook(db_, WalCheckpointer::Committed, checkpointer_.get());
#endif
  }
  return true;
}

bool SettingsStore::CannotKeep(const std::string& sqliteMessage, std::vector<SettingsEntry>* readable) {
  // sqliteMessage may be error_ itself, as after Prepare; this works because the whole right side
  // is built before the assignment.
  error_ = "cannot keep the settings in " + path_ + ": " + Diagnose(path_, sqliteMessage);
  // Null when the memory store is being opened. Entries already found are kept, not read again.
  if (readable && readable->empty()) {
    if (db_) *readable = ReadAll();
    // SQLite cannot even read a store in a folder it may not write (its log needs files beside the
    // store): the pages are read directly then.
    if (readable->empty() && IsFile(path_)) *readable = SettingsSalvage::Read(path_, kUsualRoot);
  }
  return false;
}

// SQLite's quick check of every page (the full integrity check adds nothing for one table without
// indexes, and costs more). "" when the file is sound or its trouble is of another kind (not a
// database at all, locked, unreadable), which the opening steps after this report.
std::string SettingsStore::Damage() {
  sqlite3_stmt* s = nullptr;
  std::string damage;
  // The argument 1 ends the check at the first problem, which is enough to decide on a repair.
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &s, nullptr) == SQLITE_OK) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      if (text && std::string(text) != "ok") damage = text;
      // Keeps the log message on one line.
      std::replace(damage.begin(), damage.end(), '\n', ' ');
    }
  }
  // Damage can also stop the check itself, which then shows as an error code and not as a row. The
  // mask reduces SQLite's extended codes to the basic one.
  if (damage.empty() && (sqlite3_errcode(db_) & 0xff) == SQLITE_CORRUPT) damage = sqlite3_errmsg(db_);
  sqlite3_finalize(s);
  return damage;
}

bool SettingsStore::Repair(const std::string& damage, std::vector<SettingsEntry>* readable) {
  uint32_t root = kUsualRoot;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT rootpage FROM sqlite_schema WHERE name='kv'", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) > 1)
    root = static_cast<uint32_t>(sqlite3_column_int64(s, 0));
  sqlite3_finalize(s);
  Close();

  const std::string what = "stored settings: " + path_ + " is damaged (" + damage + ")";
  const std::string kept = DamagedCopyName(path_);
  std::string why;
  if (!CopyWithLog(path_, kept, why)) {
    if (readable) *readable = SettingsSalvage::Read(path_, root);
    error_ = "cannot keep the settings in " + path_ + ": it is damaged (" + damage +
             ") and no copy of it could be kept beside it (" + why + ")";
    return false;
  }
  const std::vector<SettingsEntry> entries = SettingsSalvage::Read(kept, root);
  const std::string rebuilt = path_ + ".rebuilt";
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(rebuilt + suffix, ec);
  // The old log goes before the new file takes its place: SQLite would replay it onto the new file.
  bool ok = WriteStore(rebuilt, entries, why);
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!ok) break;
    fs::remove(path_ + suffix, ec);
    if (ec) why = ec.message(), ok = false;
  }
  if (ok) {
    fs::rename(rebuilt, path_, ec);
    if (ec) why = ec.message(), ok = false;
  }
  if (!ok) {
    fs::remove(rebuilt, ec);
    if (readable) *readable = entries;
    error_ = "cannot keep the settings in " + path_ + ": it is damaged (" + damage + "), a copy is kept as " + kept +
             ", and no new store could be made (" + why + ")";
    return false;
  }
  Sync(FolderOf(path_));
  damagedCopy_ = kept;
  Log::Error(what + "; the damaged file is kept as " + kept + " and a new store holds the " +
             std::to_string(entries.size()) + " entries that could still be read");
  if (!Open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX))
    return CannotKeep(db_ ? sqlite3_errmsg(db_) : "out of memory", readable);
  return true;
}

std::vector<std::string> SettingsStore::DamagedCopies(const std::string& path) {
  std::vector<std::string> copies;
  const fs::path file(path);
  const std::string prefix = file.filename().string() + ".damaged-";
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(file.has_parent_path() ? file.parent_path() : ".", ec)) {
    const std::string name = e.path().filename().string();
    const bool log = name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"));
    if (name.rfind(prefix, 0) == 0 && !log) copies.push_back(e.path().string());
  }
  // The names carry the time of the copy, so name order is age order.
  std::sort(copies.begin(), copies.end());
  return copies;
}

std::vector<SettingsEntry> SettingsStore::ReadDamagedCopy(const std::string& copy) {
  // The key/value table is the store's first and only table: its root is the usual page.
  return SettingsSalvage::Read(copy, kUsualRoot);
}

// One real commit: the header's user version written back unchanged.
bool SettingsStore::Probe() {
  // Writing the version back changes no setting, yet SQLite has to commit it, so a full disk shows
  // here.
  sqlite3_stmt* s = nullptr;
  int64_t version = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    version = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  return Exec(db_, "PRAGMA user_version=" + std::to_string(version), nullptr);
}

std::vector<SettingsEntry> SettingsStore::ReadAll() {
  std::vector<SettingsEntry> entries;
  sqlite3_stmt* s = nullptr;
  // An empty result makes CannotKeep go on to read the pages directly.
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv ORDER BY key", -1, &s, nullptr) != SQLITE_OK) return entries;
  // An error in the middle ends the loop like the last row does, and the rows read so far are
  // returned.
  while (sqlite3_step(s) == SQLITE_ROW) {
    SettingsEntry e;
    e.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                 static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
      e.value = static_cast<int64_t>(sqlite3_column_int64(s, 1));
    } else if (sqlite3_column_type(s, 1) == SQLITE_TEXT) {
      e.value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                            static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    } else {
      // The store deals in integers and text; null, real and blob values are passed over.
      continue;
    }
    entries.push_back(std::move(e));
  }
  sqlite3_finalize(s);
  return entries;
}

// Integers are narrowed to 32 bits, the width SetInt writes and GetInt returns.
void SettingsStore::Put(const SettingsEntry& entry) {
  if (const auto* text = std::get_if<std::string>(&entry.value)) SetString(entry.key, *text);
  else SetInt(entry.key, static_cast<int32_t>(std::get<int64_t>(entry.value)));
}

bool SettingsStore::Prepare() {
  const auto prep = [&](const char* sql, sqlite3_stmt** out) {
    // The persistent flag tells SQLite that the statement will be kept and reused for long.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) return true;
    error_ = sqlite3_errmsg(db_);
    return false;
  };
  // Stops at the first statement that fails, with its message in error_; Close finalizes those
  // already made. The second statement inserts a new key or overwrites the value of an existing
  // one.
  return prep("SELECT value FROM kv WHERE key=?1", &get_) &&
         prep("INSERT INTO kv(key,value) VALUES(?1,?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value", &put_) &&
         prep("DELETE FROM kv WHERE key=?1", &del_);
}

bool SettingsStore::Fail(const char* what) {
  Log::Error(std::string("stored settings: ") + what + " failed in " + path_ + ": " + sqlite3_errmsg(db_));
  return false;
}

// Called before the statement is reset, so sqlite3_errmsg still speaks of the failed write. Going
// through writeFailures_ lets Wrote report the end of a run of failures.
bool SettingsStore::WriteFailed() {
  writeFailures_.Failure("stored settings: write failed in " + path_ + ": " + sqlite3_errmsg(db_));
  return false;
}

bool SettingsStore::checkpointsCaughtUp() const { return !checkpointer_ || checkpointer_->caughtUp(); }

void SettingsStore::Wrote() {
  if (checkpointer_) checkpointer_->Wrote();
#ifdef __EMSCRIPTEN__
  // The page copies the store to IndexedDB soon after (it gathers commits that come close together).
  if (IsFile(path_))
    EM_ASM({
      if (Module.farmStoreWrote) Module.farmStoreWrote();
    });
#endif
  if (const uint64_t failed = writeFailures_.EndRun())
    Log::Info("stored settings: writes to " + path_ + " work again after " + std::to_string(failed) + " failed");
}

bool SettingsStore::HasKey(const std::string& key) {
  Reset r{get_};
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(get_);
  // A missing key ends in SQLITE_DONE and is no failure. A failed read is logged and answered like
  // a missing key.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read");
  return rc == SQLITE_ROW;
}

// One read for both kinds: a value stored as the other kind reads as the default.
template <typename T>
T SettingsStore::Get(const std::string& key, const T& defaultValue) {
  Reset r{get_};
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(get_);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) Fail("read");
    return defaultValue;
  }
  if constexpr (std::is_same_v<T, std::string>) {
    if (sqlite3_column_type(get_, 0) != SQLITE_TEXT) return defaultValue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
  } else {
    if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return defaultValue;
    return static_cast<int32_t>(sqlite3_column_int64(get_, 0));
  }
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) { return Get(key, defaultValue); }

void SettingsStore::BeforeWrite() {
  if (checkpointer_) checkpointer_->BeforeWrite();
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
  BeforeWrite();
  Reset r{put_};
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(put_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  if (sqlite3_step(put_) != SQLITE_DONE) return WriteFailed();
  Wrote();
  return true;
}

bool SettingsStore::SetInt(const std::string& key, int32_t value) {
  BeforeWrite();
  Reset r{put_};
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(put_, 2, value);
  if (sqlite3_step(put_) != SQLITE_DONE) return WriteFailed();
  Wrote();
  return true;
}

void SettingsStore::DeleteKey(const std::string& key) {
  BeforeWrite();
  Reset r{del_};
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(del_) != SQLITE_DONE) {
    WriteFailed();
    return;
  }
  Wrote();
}

std::vector<std::string> SettingsStore::Keys(const std::string& prefix) {
  std::vector<std::string> keys;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key FROM kv ORDER BY key", -1, &s, nullptr) != SQLITE_OK) {
    Fail("list");
    return keys;
  }
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::string k(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                  static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    // A byte comparison, so case matters and no character acts as a wildcard. An empty prefix
    // matches every key, and a key shorter than the prefix does not match.
    if (k.compare(0, prefix.size(), prefix) == 0) keys.push_back(std::move(k));
  }
  sqlite3_finalize(s);
  return keys;
}

namespace {
std::unique_ptr<SettingsStore>& Current() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}
}  // namespace

SettingsStore& Settings() {
  // Code that runs before a store is installed works on a memory store, whose contents are gone
  // once InstallSettings replaces it.
  if (!Current()) Current() = std::make_unique<SettingsStore>(":memory:");
  return *Current();
}

SettingsStore& InstallSettings(std::unique_ptr<SettingsStore> store) {
  // Destroys the previous store, which closes its connection; references obtained from Settings
  // before this call are then invalid. store must not be null, as it is dereferenced at once.
  Current() = std::move(store);
  return *Current();
}

}  // namespace eng
