#include "standins/GameServer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>

#include "standins/WireCipher.h"

namespace standins {
namespace {

using Json = nlohmann::ordered_json;

int64_t Seconds(const ServicesOptions& o) {
  return std::chrono::duration_cast<std::chrono::seconds>(o.now().time_since_epoch()).count();
}

// The date follows the machine's time zone, so the day passed to the store with the daily coin
// limit changes at local midnight, not at UTC midnight.
std::string LocalDay(const ServicesOptions& o) {
  const std::time_t t = std::chrono::system_clock::to_time_t(o.now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

// A field that is absent reads as its zero value; one of the wrong type is an error.
struct Fields {
  // Only a reference: the request must outlive this reader, as it does in Handle.
  const nlohmann::json& j;
  // Name of the last mistyped field, empty while all reads were good. Handlers read their fields
  // first and then test this once, before they use any value.
  std::string bad;
  std::string Str(const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) return {};
    if (!it->is_string()) {
      bad = key;
      return {};
    }
    return it->get<std::string>();
  }
  int64_t Int(const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) return 0;
    // A number above the signed range is kept unsigned by the parser and must not wrap.
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // 9223372036854775807 is accepted and 9223372036854775808 refused. A number with a fraction
    // part, even 1.0, is not an integer here.
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > kMax)) {
      bad = key;
      return 0;
    }
    return it->get<int64_t>();
  }
};

// Holds the one key of a message: Handle decrypts the request with the same cipher that encrypts
// the answer, so the two cannot drift apart.
class Answer {
 public:
  explicit Answer(std::string key) : cipher_(std::move(key)) {}
  Reply Success(const Json& payload) const {
    // Invalid UTF-8 in a stored or echoed text is replaced; the default handler would throw
    // instead.
    return Wrap("success", payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  Reply Fail(int code, const std::string& message) const {
    Json e;
    e["errorCode"] = code;
    e["errorMsg"] = message;
    e["action"] = 1;
    return Wrap("fail", e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  const WireCipher& cipher() const { return cipher_; }

 private:
  // The payload is JSON text inside a JSON string, so a client parses twice:
  // {"status":"success","msg":"{\"adCoin\":5}"}. A "fail" also travels as HTTP 200, since the
  // outcome is in the encrypted status.
  Reply Wrap(const char* status, const std::string& msg) const {
    Json env;
    env["status"] = status;
    env["msg"] = msg;
    return Reply{200, cipher_.Encrypt(env.dump()), "text/plain; charset=utf-8"};
  }
  WireCipher cipher_;
};

Json AdCounts(const PlayerRow& p) {
  Json r;
  r["adCoin"] = p.adCoin;
  r["adCount"] = p.adCount;
  return r;
}

// A withdrawal number as the game writes its int: decimal digits without sign or leading zeros, at
// most INT32_MAX. Any other text is refused rather than read as some nearby number, so one number has
// one spelling and no text can alias a tier that was already paid.
std::optional<int64_t> WithdrawNumber(const std::string& text) {
  // Ten digits at most keep n far below the int64_t limit in the loop, so the range test after it
  // sees the true value. "0" passes, "007" does not, and "2147483648" is stopped by that later
  // test.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  int64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return n;
}

}  // namespace

struct GameServer::Message {
  const Answer& answer;
  const nlohmann::json& request;
  Fields f;
  // Taken from the session and not from the request, so a client acts only for the player its
  // token belongs to.
  std::string playerId;  // empty before login
  int64_t now;
  Reply BadField() const { return answer.Fail(kBadField, "bad field " + f.bad); }
};

const GameServer::Route* GameServer::FindRoute(const std::string& id) {
  static constexpr Route kRoutes[] = {
      {"connect", &GameServer::Connect, true},
      {"checkaudit", &GameServer::CheckAudit, true},
      {"addadcount", &GameServer::AddAdCount, false},
      {"syncadcount", &GameServer::SyncAdCount, false},
      {"bindwechat", &GameServer::BindWechat, false},
      {"withdraw_token", &GameServer::WithdrawToken, false},
      {"roulette_adcoin", &GameServer::RouletteAdCoin, false},
  };
  for (const Route& r : kRoutes) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

GameServer::GameServer(Store& store, const ServicesOptions& options, Withdrawals withdrawals)
    : store_(store), options_(options), withdrawals_(std::move(withdrawals)) {}

// The tiers are asked first and are the only kind whose payout carries a cost in ad coins.
std::optional<WithdrawTiers::Payout> GameServer::FindPayout(int64_t withdrawId) const {
  if (auto tier = withdrawals_.tiers.Find(withdrawId)) return tier;
  // Daily benefits and the seven-day event need no ad coins of their own.
  if (auto amount = withdrawals_.benefits.Find(withdrawId)) return WithdrawTiers::Payout{*amount, 0};
  if (auto amount = withdrawals_.sevenDay.Find(withdrawId)) return WithdrawTiers::Payout{*amount, 0};
  return std::nullopt;
}

// The order of the steps matters: the route tells whether a session is needed, the session
// supplies the key, and only then can a refusal be encrypted or the body be read.
Reply GameServer::Handle(const std::string& id, const std::string& token, const std::string& body, bool refuse) {
  // An unknown id is treated as a message after login: it needs a session, and the answer that it
  // is unknown comes under that session's key.
  const Route* route = FindRoute(id);
  const bool beforeLogin = route && route->beforeLogin;
  std::optional<SessionRow> session;
  if (!beforeLogin) {
    session = store_.FindSession(token);
    // Without a session there is no key the client would share, so this answer is plain text. It
    // comes before the refuse test, so an unknown token gets 401 even under an injected refusal.
    if (!session) return Reply{401, "unknown or expired token", "text/plain; charset=utf-8"};
  }
  const Answer answer(beforeLogin ? options_.networkKey : session->signKey);
  if (refuse) return answer.Fail(kRefused, "refused");

  nlohmann::json request = nlohmann::json::object();
  // An empty body counts as an empty object, so a message without fields needs no encrypted "{}"
  // and its handler sees zero values.
  if (!body.empty()) {
    const auto plain = answer.cipher().Decrypt(body);
    if (!plain) return answer.Fail(kMalformed, "the request cannot be decrypted with the key of this message");
    // The false turns off exceptions: bad JSON comes back as a discarded value, which the next
    // test catches.
    request = nlohmann::json::parse(*plain, nullptr, false);
    if (request.is_discarded() || !request.is_object())
      return answer.Fail(kMalformed, "the request is not a JSON object");
  }
  // Tested after decryption, so an unknown id with an unreadable body is answered as malformed.
  if (!route) return answer.Fail(kUnknownId, "unknown message id " + id);
  Message m{answer, request, Fields{request, {}}, session ? session->playerId : std::string(), Seconds(options_)};
  return (this->*route->handle)(m);
}

// Each login draws a new token and signKey. The answer still goes out under the network key,
// because the client learns its signKey only from this answer.
Reply GameServer::Connect(Message& m) {
  const std::string playerId = m.f.Str("playerId"), gameId = m.f.Str("gameId");
  if (!m.f.bad.empty()) return m.BadField();
  if (playerId.empty() || playerId.size() > 128)
    return m.answer.Fail(kBadField, "playerId must have 1 to 128 characters");
  const std::string newToken = WireCipher::RandomHex(32), signKey = WireCipher::RandomHex(16);
  const PlayerRow p = store_.Login(playerId, gameId, newToken, signKey, m.now);
  Json r;
  r["token"] = newToken;
  r["signKey"] = signKey;
  r["adCoin"] = p.adCoin;
  r["adCount"] = p.adCount;
  r["guest"] = !p.bound;
  return m.answer.Success(r);
}

// Runs before login, so m.playerId is empty and the text is recorded without a player.
Reply GameServer::CheckAudit(Message& m) {
  const std::string content = m.f.Str("content");
  if (!m.f.bad.empty()) return m.BadField();
  store_.RecordAudit(content, m.now);
  return m.answer.Success(Json::object());
}

Reply GameServer::AddAdCount(Message& m) {
  const int64_t adType = m.f.Int("adType");
  if (!m.f.bad.empty()) return m.BadField();
  // A missing adType reads as 0 and is refused here too.
  if (adType != 1 && adType != 2) return m.answer.Fail(kBadField, "adType must be 1 or 2");
  const auto info = m.request.find("aAdInfo");
  if (info != m.request.end() && !info->is_object()) return m.answer.Fail(kBadField, "aAdInfo must be an object");
  // A missing aAdInfo is stored as "{}". The day and the limit go along with the ad, and the
  // answer shows the counts in the row the store hands back.
  const PlayerRow p = store_.AddAd(m.playerId, static_cast<int>(adType), info != m.request.end() ? info->dump() : "{}",
                                   LocalDay(options_), options_.dailyAdCoinLimit, m.now);
  return m.answer.Success(AdCounts(p));
}

Reply GameServer::SyncAdCount(Message& m) {
  const auto p = store_.FindPlayer(m.playerId);
  return m.answer.Success(AdCounts(*p));
}

// Missing ids and an account held by another player are normal outcomes with success false and a
// reason; only a mistyped field becomes a "fail" answer.
Reply GameServer::BindWechat(Message& m) {
  const std::string userId = m.f.Str("userId"), openId = m.f.Str("openId");
  if (!m.f.bad.empty()) return m.BadField();
  Json r;
  if (userId.empty() || openId.empty()) {
    r["success"] = false;
    r["reason"] = "userId and openId are both needed";
  } else if (store_.Bind(m.playerId, openId, userId) == Store::BindResult::TakenByAnother) {
    r["success"] = false;
    r["reason"] = "this WeChat account is bound to another player";
  } else {
    r["success"] = true;
  }
  return m.answer.Success(r);
}

// The "token" read here is the withdrawal token in the body, not the session token from the
// header; it only has to be non-empty. A reason left empty means success, so any new refusal must
// set one.
Reply GameServer::WithdrawToken(Message& m) {
  const std::string withdrawId = m.f.Str("withdrawId"), drawToken = m.f.Str("token");
  if (!m.f.bad.empty()) return m.BadField();
  const auto number = WithdrawNumber(withdrawId);
  if (!number)
    return m.answer.Fail(kBadField, "withdrawId must be a whole number from 0 to 2147483647 in decimal digits");
  // Loaded before the checks so that a refusal also reports the current counts; Withdraw gets the
  // same row to update.
  PlayerRow p = *store_.FindPlayer(m.playerId);
  std::string reason;
  const auto payout = FindPayout(*number);
  if (drawToken.empty()) {
    reason = "no withdrawal token";
  } else if (!payout) {
    reason = "no such withdrawal";
  } else {
    switch (
        store_.Withdraw(m.playerId, *number, payout->amount, payout->cost, options_.withdrawSpendsAdCoins, m.now, &p)) {
      // A number already paid is answered as the success it was: a client whose answer got lost asks
      // again with the same number and must hear it, without a second payment.
      case Store::WithdrawResult::Paid:
      case Store::WithdrawResult::AlreadyPaid:
        break;
      case Store::WithdrawResult::NotBound:
        reason = "not bound to WeChat";
        break;
      case Store::WithdrawResult::NotEnoughAdCoins:
        reason = "not enough ad coins";
        break;
    }
  }
  Json r;
  r["success"] = reason.empty();
  r["adCoin"] = p.adCoin;
  r["adCount"] = p.adCount;
  if (!reason.empty()) r["reason"] = reason;
  return m.answer.Success(r);
}

// A prize of the ad-coin roulette: the spin's number keys it, so a client whose answer was lost asks
// again and hears the count it was paid into, without a second payment.
Reply GameServer::RouletteAdCoin(Message& m) {
  const int64_t spin = m.f.Int("spin"), adCoin = m.f.Int("adCoin");
  if (!m.f.bad.empty()) return m.BadField();
  if (spin < 1 || spin > std::numeric_limits<int32_t>::max())
    return m.answer.Fail(kBadField, "spin must be a whole number from 1 to 2147483647");
  if (adCoin < 1 || adCoin > kMaxAdCoinPrize)
    return m.answer.Fail(kBadField, "adCoin must be from 1 to " + std::to_string(kMaxAdCoinPrize));
  PlayerRow p;
  store_.PayAdCoinPrize(m.playerId, spin, static_cast<int>(adCoin), m.now, &p);
  Json r;
  r["adCoin"] = p.adCoin;
  return m.answer.Success(r);
}

}  // namespace standins
