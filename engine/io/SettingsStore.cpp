#include "engine/io/SettingsStore.h"

#include <sqlite3.h>

#include "engine/io/Log.h"
#include "engine/io/WalCheckpointer.h"

namespace eng {
namespace {
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

struct Reset {
  sqlite3_stmt* s;
  ~Reset() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};
}  // namespace

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
  if (!OpenAt(path)) {
    Log::Error("stored settings: cannot open " + path + ": " + error_ + "; keeping settings in memory");
    Close();
    std::string why = error_;
    OpenAt(":memory:");
    error_ = why;
  }
}

SettingsStore::~SettingsStore() { Close(); }

void SettingsStore::Close() {
  checkpointer_.reset();
  sqlite3_finalize(get_);
  sqlite3_finalize(put_);
  sqlite3_finalize(del_);
  get_ = put_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SettingsStore::OpenAt(const std::string& path) {
  error_.clear();
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  char* msg = nullptr;
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &msg) != SQLITE_OK) {
    error_ = msg ? msg : sqlite3_errmsg(db_);
    sqlite3_free(msg);
    return false;
  }
  if (!Prepare()) return false;
  if (path != ":memory:") {
    // Checkpoints (the only step that syncs to disk) run on a worker, never inside a frame's save.
    sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr);
    checkpointer_ = std::make_unique<WalCheckpointer>(path);
  }
  return true;
}

bool SettingsStore::Prepare() {
  const auto prep = [&](const char* sql, sqlite3_stmt** out) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) return true;
    error_ = sqlite3_errmsg(db_);
    return false;
  };
  return prep("SELECT value FROM kv WHERE key=?1", &get_) &&
         prep("INSERT INTO kv(key,value) VALUES(?1,?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
              &put_) &&
         prep("DELETE FROM kv WHERE key=?1", &del_);
}

bool SettingsStore::Fail(const char* what) {
  Log::Error(std::string("stored settings: ") + what + " failed in " + path_ + ": " + sqlite3_errmsg(db_));
  return false;
}

bool SettingsStore::HasKey(const std::string& key) {
  Reset r{get_};
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(get_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read");
  return rc == SQLITE_ROW;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
  Reset r{get_};
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(get_);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) Fail("read");
    return defaultValue;
  }
  if (sqlite3_column_type(get_, 0) != SQLITE_TEXT) return defaultValue;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
}

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) {
  Reset r{get_};
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(get_);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) Fail("read");
    return defaultValue;
  }
  if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return defaultValue;
  return static_cast<int32_t>(sqlite3_column_int64(get_, 0));
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
  Reset r{put_};
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(put_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  if (sqlite3_step(put_) != SQLITE_DONE) return Fail("write");
  if (checkpointer_) checkpointer_->Wrote();
  return true;
}

bool SettingsStore::SetInt(const std::string& key, int32_t value) {
  Reset r{put_};
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(put_, 2, value);
  if (sqlite3_step(put_) != SQLITE_DONE) return Fail("write");
  if (checkpointer_) checkpointer_->Wrote();
  return true;
}

void SettingsStore::DeleteKey(const std::string& key) {
  Reset r{del_};
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(del_) != SQLITE_DONE) Fail("delete");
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
  if (!Current()) Current() = std::make_unique<SettingsStore>(":memory:");
  return *Current();
}

SettingsStore& InstallSettings(std::unique_ptr<SettingsStore> store) {
  Current() = std::move(store);
  return *Current();
}

}  // namespace eng
