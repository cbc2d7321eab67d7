#pragma once
// The stand-ins' state: one SQLite file (WAL, held exclusively while open) with players, login sessions, ad reports,
// withdrawals, identities and the reports the services received. Every operation is one transaction and the whole store
// is serialised by one mutex, so the server's worker threads may call it freely. All values travel as bound parameters;
// nothing from a request is ever part of SQL text.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace standins {

struct PlayerRow {
  std::string playerId, gameId, openId, userId;
  bool bound = false;
  int32_t adCoin = 0, adCount = 0;  // ad coins and ordinary videos counted by the server
  int32_t dailyAdCoin = 0;          // ad coins earned on dailyDay
  std::string dailyDay;             // local date "yyyy-MM-dd" of dailyAdCoin
  int32_t benefitVideos = 0;        // withdraw-video ads (counted apart, no coins)
};

struct SessionRow {
  std::string playerId, signKey;
};

struct IdentityRow {
  std::string playerId, realName, idCard, pi;
  int32_t status = 0, queries = 0;
};

class Store {
 public:
  // Opens or creates the database; throws std::runtime_error naming the file when it cannot.
  explicit Store(const std::string& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Login: creates the player when new, and makes token/signKey its only valid session.
  PlayerRow Login(const std::string& playerId, const std::string& gameId, const std::string& token,
                  const std::string& signKey, int64_t now);
  std::optional<SessionRow> FindSession(const std::string& token);
  std::optional<PlayerRow> FindPlayer(const std::string& playerId);

  // Counts one reported video: adType 1 adds an ad coin (while under dailyLimit for `day`) and one to
  // adCount; adType 2 counts a withdraw-video ad only. The report itself is kept.
  PlayerRow AddAd(const std::string& playerId, int adType, const std::string& infoJson, const std::string& day,
                  int dailyLimit, int64_t now);
  void RecordAudit(const std::string& content, int64_t now);

  enum class BindResult { Bound, TakenByAnother };
  BindResult Bind(const std::string& playerId, const std::string& openId, const std::string& userId);

  enum class WithdrawResult { Paid, NotBound, AlreadyPaid, NotEnoughAdCoins };
  // Pays withdrawal withdrawId once per player: checks and records in one transaction.
  WithdrawResult Withdraw(const std::string& playerId, int64_t withdrawId, double amount, int cost, bool spend,
                          int64_t now, PlayerRow* after);
  int64_t CountWithdrawals(const std::string& playerId);

  enum class PrizeResult { Paid, AlreadyPaid };
  // Adds an ad-coin roulette prize to the player's ad coins once per spin number: checks and records
  // in one transaction.
  PrizeResult PayAdCoinPrize(const std::string& playerId, int64_t spin, int amount, int64_t now, PlayerRow* after);
  int64_t CountAdCoinPrizes(const std::string& playerId);

  void SaveIdentity(const IdentityRow& row, int64_t now);
  std::optional<IdentityRow> FindIdentity(const std::string& playerId);
  std::optional<std::string> PiOfCard(const std::string& idCard);
  void RecordLogin(const std::string& playerId, const std::string& pi, int64_t now);
  int64_t CountLogins(const std::string& playerId);
  void RecordRisk(const std::string& account, const std::string& deviceId, int checkType, int code, int64_t now);

 private:
  class Tx;
  struct Stmt;
  Stmt Prepare(const char* sql);
  void Exec(const char* sql);
  std::optional<PlayerRow> ReadPlayer(const std::string& playerId);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string path_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;  // prepared once, by SQL text
  std::unordered_map<std::string, SessionRow> sessions_;       // token -> session, read-through cache
};

}  // namespace standins
