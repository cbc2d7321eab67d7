#include "standins/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace standins {

// One prepared statement (prepared once per store, reused): bind, step, read columns; reset on exit.
struct Store::Stmt {
  sqlite3* db;
  sqlite3_stmt* s;
  int next = 1;
  ~Stmt() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  Stmt& Bind(const std::string& v) {
    sqlite3_bind_text(s, next++, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& Bind(int64_t v) {
    sqlite3_bind_int64(s, next++, v);
    return *this;
  }
  Stmt& Bind(int v) { return Bind(static_cast<int64_t>(v)); }
  Stmt& Bind(double v) {
    sqlite3_bind_double(s, next++, v);
    return *this;
  }
  // True while a row is there.
  bool Step() {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("stand-in store: ") + sqlite3_errmsg(db));
  }
  int64_t Int(int col) const { return sqlite3_column_int64(s, col); }
  std::string Text(int col) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
  }
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when an error leaves the scope.
class Store::Tx {
 public:
  explicit Tx(Store& store) : store_(store) { store_.Exec("BEGIN IMMEDIATE"); }
  ~Tx() {
    if (!done_) sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    store_.Exec("COMMIT");
    done_ = true;
  }

 private:
  Store& store_;
  bool done_ = false;
};

Store::Store(const std::string& path) : path_(path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open " + path + ": " + why);
  }
  sqlite3_busy_timeout(db_, 2000);
  try {
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec("PRAGMA locking_mode=EXCLUSIVE");  // one owner: no file-lock calls per transaction
    Exec(
        "CREATE TABLE IF NOT EXISTS players(player_id TEXT PRIMARY KEY NOT NULL, game_id TEXT NOT NULL DEFAULT '',"
        " open_id TEXT NOT NULL DEFAULT '', user_id TEXT NOT NULL DEFAULT '', bound INTEGER NOT NULL DEFAULT 0,"
        " ad_coin INTEGER NOT NULL DEFAULT 0, ad_count INTEGER NOT NULL DEFAULT 0,"
        " daily_ad_coin INTEGER NOT NULL DEFAULT 0, daily_day TEXT NOT NULL DEFAULT '',"
        " benefit_videos INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS sessions(token TEXT PRIMARY KEY NOT NULL, player_id TEXT NOT NULL,"
        " sign_key TEXT NOT NULL, created INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS sessions_player ON sessions(player_id);"
        "CREATE TABLE IF NOT EXISTS ad_reports(id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, ad_type INTEGER,"
        " info TEXT, at INTEGER);"
        "CREATE TABLE IF NOT EXISTS audits(id INTEGER PRIMARY KEY, content TEXT, at INTEGER);"
        "CREATE TABLE IF NOT EXISTS withdrawals(player_id TEXT NOT NULL, withdraw_id INTEGER NOT NULL, amount REAL,"
        " cost INTEGER, at INTEGER, PRIMARY KEY(player_id, withdraw_id));"
        "CREATE TABLE IF NOT EXISTS ad_coin_prizes(player_id TEXT NOT NULL, spin INTEGER NOT NULL, amount INTEGER,"
        " at INTEGER, PRIMARY KEY(player_id, spin));"
        "CREATE TABLE IF NOT EXISTS identities(player_id TEXT PRIMARY KEY NOT NULL, real_name TEXT, id_card TEXT,"
        " pi TEXT, status INTEGER, queries INTEGER, at INTEGER);"
        "CREATE TABLE IF NOT EXISTS login_reports(id INTEGER PRIMARY KEY, player_id TEXT, pi TEXT, at INTEGER);"
        "CREATE TABLE IF NOT EXISTS risk_checks(id INTEGER PRIMARY KEY, account TEXT, device_id TEXT,"
        " check_type INTEGER, code INTEGER, at INTEGER);"
        // A binding looks for the player that holds an open id, a verification for the pi of an identity
        // number: without these every call reads the whole table. IF NOT EXISTS adds them to a database
        // made before them, rows untouched.
        "CREATE INDEX IF NOT EXISTS players_bound_open_id ON players(open_id) WHERE bound = 1;"
        "CREATE INDEX IF NOT EXISTS identities_id_card ON identities(id_card);");
    // Take the exclusive lock now, so a second process on the same folder fails here, not later.
    Exec("BEGIN IMMEDIATE");
    Exec("COMMIT");
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

Store::~Store() {
  for (auto& [sql, s] : statements_) sqlite3_finalize(s);
  sqlite3_close(db_);
}

void Store::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string why = err ? err : "unknown error";
    sqlite3_free(err);
    throw std::runtime_error("stand-in store " + path_ + ": " + why);
  }
}

Store::Stmt Store::Prepare(const char* sql) {
  sqlite3_stmt*& s = statements_[sql];
  if (!s && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    s = nullptr;
    throw std::runtime_error(std::string("stand-in store: ") + sqlite3_errmsg(db_));
  }
  return Stmt{db_, s};
}

std::optional<PlayerRow> Store::ReadPlayer(const std::string& playerId) {
  auto q = Prepare(
      "SELECT player_id, game_id, open_id, user_id, bound, ad_coin, ad_count, daily_ad_coin, daily_day, benefit_videos"
      " FROM players WHERE player_id = ?");
  q.Bind(playerId);
  if (!q.Step()) return std::nullopt;
  PlayerRow p;
  p.playerId = q.Text(0);
  p.gameId = q.Text(1);
  p.openId = q.Text(2);
  p.userId = q.Text(3);
  p.bound = q.Int(4) != 0;
  p.adCoin = static_cast<int32_t>(q.Int(5));
  p.adCount = static_cast<int32_t>(q.Int(6));
  p.dailyAdCoin = static_cast<int32_t>(q.Int(7));
  p.dailyDay = q.Text(8);
  p.benefitVideos = static_cast<int32_t>(q.Int(9));
  return p;
}

PlayerRow Store::Login(const std::string& playerId, const std::string& gameId, const std::string& token,
                       const std::string& signKey, int64_t now) {
  std::lock_guard lock(mutex_);
  Tx tx(*this);
  Prepare(
      "INSERT INTO players(player_id, game_id, created) VALUES(?, ?, ?) ON CONFLICT(player_id) DO UPDATE SET game_id = "
      "excluded.game_id")
      .Bind(playerId)
      .Bind(gameId)
      .Bind(now)
      .Step();
  Prepare("DELETE FROM sessions WHERE player_id = ?").Bind(playerId).Step();
  std::erase_if(sessions_, [&](const auto& kv) { return kv.second.playerId == playerId; });
  Prepare("INSERT INTO sessions(token, player_id, sign_key, created) VALUES(?, ?, ?, ?)")
      .Bind(token)
      .Bind(playerId)
      .Bind(signKey)
      .Bind(now)
      .Step();
  auto p = ReadPlayer(playerId);
  tx.Commit();
  sessions_[token] = SessionRow{playerId, signKey};
  return *p;
}

std::optional<SessionRow> Store::FindSession(const std::string& token) {
  std::lock_guard lock(mutex_);
  if (const auto it = sessions_.find(token); it != sessions_.end()) return it->second;
  auto q = Prepare("SELECT player_id, sign_key FROM sessions WHERE token = ?");
  q.Bind(token);
  if (!q.Step()) return std::nullopt;
  return sessions_[token] = SessionRow{q.Text(0), q.Text(1)};
}

std::optional<PlayerRow> Store::FindPlayer(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  return ReadPlayer(playerId);
}

PlayerRow Store::AddAd(const std::string& playerId, int adType, const std::string& infoJson, const std::string& day,
                       int dailyLimit, int64_t now) {
  std::lock_guard lock(mutex_);
  Tx tx(*this);
  PlayerRow p = *ReadPlayer(playerId);
  if (p.dailyDay != day) {
    p.dailyDay = day;
    p.dailyAdCoin = 0;
  }
  if (adType == 2) {
    ++p.benefitVideos;
  } else {
    if (p.dailyAdCoin < dailyLimit) {
      ++p.dailyAdCoin;
      ++p.adCoin;
    }
    ++p.adCount;
  }
  Prepare(
      "UPDATE players SET ad_coin = ?, ad_count = ?, daily_ad_coin = ?, daily_day = ?, benefit_videos = ? WHERE "
      "player_id = ?")
      .Bind(p.adCoin)
      .Bind(p.adCount)
      .Bind(p.dailyAdCoin)
      .Bind(p.dailyDay)
      .Bind(p.benefitVideos)
      .Bind(playerId)
      .Step();
  Prepare("INSERT INTO ad_reports(player_id, ad_type, info, at) VALUES(?, ?, ?, ?)")
      .Bind(playerId)
      .Bind(adType)
      .Bind(infoJson)
      .Bind(now)
      .Step();
  tx.Commit();
  return p;
}

void Store::RecordAudit(const std::string& content, int64_t now) {
  std::lock_guard lock(mutex_);
  Prepare("INSERT INTO audits(content, at) VALUES(?, ?)").Bind(content).Bind(now).Step();
}

Store::BindResult Store::Bind(const std::string& playerId, const std::string& openId, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Tx tx(*this);
  auto other = Prepare("SELECT player_id FROM players WHERE open_id = ? AND bound = 1 AND player_id <> ?");
  other.Bind(openId).Bind(playerId);
  if (other.Step()) return BindResult::TakenByAnother;
  Prepare("UPDATE players SET open_id = ?, user_id = ?, bound = 1 WHERE player_id = ?")
      .Bind(openId)
      .Bind(userId)
      .Bind(playerId)
      .Step();
  tx.Commit();
  return BindResult::Bound;
}

Store::WithdrawResult Store::Withdraw(const std::string& playerId, int64_t withdrawId, double amount, int cost,
                                      bool spend, int64_t now, PlayerRow* after) {
  std::lock_guard lock(mutex_);
  Tx tx(*this);
  PlayerRow p = *ReadPlayer(playerId);
  auto result = WithdrawResult::Paid;
  auto paid = Prepare("SELECT 1 FROM withdrawals WHERE player_id = ? AND withdraw_id = ?");
  paid.Bind(playerId).Bind(withdrawId);
  if (!p.bound) {
    result = WithdrawResult::NotBound;
  } else if (paid.Step()) {
    result = WithdrawResult::AlreadyPaid;
  } else if (p.adCoin < cost) {
    result = WithdrawResult::NotEnoughAdCoins;
  } else {
    Prepare("INSERT INTO withdrawals(player_id, withdraw_id, amount, cost, at) VALUES(?, ?, ?, ?, ?)")
        .Bind(playerId)
        .Bind(withdrawId)
        .Bind(amount)
        .Bind(cost)
        .Bind(now)
        .Step();
    if (spend) {
      p.adCoin -= cost;
      Prepare("UPDATE players SET ad_coin = ? WHERE player_id = ?").Bind(p.adCoin).Bind(playerId).Step();
    }
  }
  tx.Commit();
  if (after) *after = p;
  return result;
}

Store::PrizeResult Store::PayAdCoinPrize(const std::string& playerId, int64_t spin, int amount, int64_t now,
                                         PlayerRow* after) {
  std::lock_guard lock(mutex_);
  Tx tx(*this);
  PlayerRow p = *ReadPlayer(playerId);
  auto paid = Prepare("SELECT 1 FROM ad_coin_prizes WHERE player_id = ? AND spin = ?");
  paid.Bind(playerId).Bind(spin);
  auto result = PrizeResult::Paid;
  if (paid.Step()) {
    result = PrizeResult::AlreadyPaid;
  } else {
    Prepare("INSERT INTO ad_coin_prizes(player_id, spin, amount, at) VALUES(?, ?, ?, ?)")
        .Bind(playerId)
        .Bind(spin)
        .Bind(amount)
        .Bind(now)
        .Step();
    // The count is the game's int: it stops at the type's top instead of wrapping.
    p.adCoin = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(p.adCoin) + amount, std::numeric_limits<int32_t>::max()));
    Prepare("UPDATE players SET ad_coin = ? WHERE player_id = ?").Bind(p.adCoin).Bind(playerId).Step();
  }
  tx.Commit();
  if (after) *after = p;
  return result;
}

int64_t Store::CountAdCoinPrizes(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  auto q = Prepare("SELECT COUNT(*) FROM ad_coin_prizes WHERE player_id = ?");
  q.Bind(playerId).Step();
  return q.Int(0);
}

int64_t Store::CountWithdrawals(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  auto q = Prepare("SELECT COUNT(*) FROM withdrawals WHERE player_id = ?");
  q.Bind(playerId).Step();
  return q.Int(0);
}

void Store::SaveIdentity(const IdentityRow& row, int64_t now) {
  std::lock_guard lock(mutex_);
  Prepare(
      "INSERT INTO identities(player_id, real_name, id_card, pi, status, queries, at) VALUES(?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT(player_id) DO UPDATE SET real_name = excluded.real_name, id_card = excluded.id_card,"
      " pi = excluded.pi, status = excluded.status, queries = excluded.queries, at = excluded.at")
      .Bind(row.playerId)
      .Bind(row.realName)
      .Bind(row.idCard)
      .Bind(row.pi)
      .Bind(row.status)
      .Bind(row.queries)
      .Bind(now)
      .Step();
}

std::optional<IdentityRow> Store::FindIdentity(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  auto q = Prepare("SELECT player_id, real_name, id_card, pi, status, queries FROM identities WHERE player_id = ?");
  q.Bind(playerId);
  if (!q.Step()) return std::nullopt;
  IdentityRow r;
  r.playerId = q.Text(0);
  r.realName = q.Text(1);
  r.idCard = q.Text(2);
  r.pi = q.Text(3);
  r.status = static_cast<int32_t>(q.Int(4));
  r.queries = static_cast<int32_t>(q.Int(5));
  return r;
}

std::optional<std::string> Store::PiOfCard(const std::string& idCard) {
  std::lock_guard lock(mutex_);
  auto q = Prepare("SELECT pi FROM identities WHERE id_card = ? LIMIT 1");
  q.Bind(idCard);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

void Store::RecordLogin(const std::string& playerId, const std::string& pi, int64_t now) {
  std::lock_guard lock(mutex_);
  Prepare("INSERT INTO login_reports(player_id, pi, at) VALUES(?, ?, ?)").Bind(playerId).Bind(pi).Bind(now).Step();
}

int64_t Store::CountLogins(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  auto q = Prepare("SELECT COUNT(*) FROM login_reports WHERE player_id = ?");
  q.Bind(playerId).Step();
  return q.Int(0);
}

void Store::RecordRisk(const std::string& account, const std::string& deviceId, int checkType, int code, int64_t now) {
  std::lock_guard lock(mutex_);
  Prepare("INSERT INTO risk_checks(account, device_id, check_type, code, at) VALUES(?, ?, ?, ?, ?)")
      .Bind(account)
      .Bind(deviceId)
      .Bind(checkType)
      .Bind(code)
      .Bind(now)
      .Step();
}

}  // namespace standins
