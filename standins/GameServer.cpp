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
  const nlohmann::json& j;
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
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > kMax)) {
      bad = key;
      return 0;
    }
    return it->get<int64_t>();
  }
};

class Answer {
 public:
  explicit Answer(std::string key) : cipher_(std::move(key)) {}
  Reply Success(const Json& payload) const { return Wrap("success", payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }
  Reply Fail(int code, const std::string& message) const {
    Json e;
    e["errorCode"] = code;
    e["errorMsg"] = message;
    e["action"] = 1;
    return Wrap("fail", e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  const WireCipher& cipher() const { return cipher_; }

 private:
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

GameServer::GameServer(Store& store, const ServicesOptions& options, WithdrawTiers tiers)
    : store_(store), options_(options), tiers_(std::move(tiers)) {}

Reply GameServer::Handle(const std::string& id, const std::string& token, const std::string& body, bool refuse) {
  const bool beforeLogin = id == "connect" || id == "checkaudit";
  std::optional<SessionRow> session;
  if (!beforeLogin) {
    session = store_.FindSession(token);
    if (!session) return Reply{401, "unknown or expired token", "text/plain; charset=utf-8"};
  }
  const Answer answer(beforeLogin ? options_.networkKey : session->signKey);
  if (refuse) return answer.Fail(kRefused, "refused");

  nlohmann::json request = nlohmann::json::object();
  if (!body.empty()) {
    const auto plain = answer.cipher().Decrypt(body);
    if (!plain) return answer.Fail(kMalformed, "the request cannot be decrypted with the key of this message");
    request = nlohmann::json::parse(*plain, nullptr, false);
    if (request.is_discarded() || !request.is_object()) return answer.Fail(kMalformed, "the request is not a JSON object");
  }
  Fields f{request, {}};
  auto badField = [&] { return answer.Fail(kBadField, "bad field " + f.bad); };
  const int64_t now = Seconds(options_);

  if (id == "connect") {
    const std::string playerId = f.Str("playerId"), gameId = f.Str("gameId");
    if (!f.bad.empty()) return badField();
    if (playerId.empty() || playerId.size() > 128) return answer.Fail(kBadField, "playerId must have 1 to 128 characters");
    const std::string newToken = WireCipher::RandomHex(32), signKey = WireCipher::RandomHex(16);
    const PlayerRow p = store_.Login(playerId, gameId, newToken, signKey, now);
    Json r;
    r["token"] = newToken;
    r["signKey"] = signKey;
    r["adCoin"] = p.adCoin;
    r["adCount"] = p.adCount;
    r["guest"] = !p.bound;
    return answer.Success(r);
  }
  if (id == "checkaudit") {
    const std::string content = f.Str("content");
    if (!f.bad.empty()) return badField();
    store_.RecordAudit(content, now);
    return answer.Success(Json::object());
  }

  const std::string& playerId = session->playerId;
  if (id == "addadcount") {
    const int64_t adType = f.Int("adType");
    if (!f.bad.empty()) return badField();
    if (adType != 1 && adType != 2) return answer.Fail(kBadField, "adType must be 1 or 2");
    const auto info = request.find("aAdInfo");
    if (info != request.end() && !info->is_object()) return answer.Fail(kBadField, "aAdInfo must be an object");
    const PlayerRow p = store_.AddAd(playerId, static_cast<int>(adType), info != request.end() ? info->dump() : "{}",
                                     LocalDay(options_), options_.dailyAdCoinLimit, now);
    return answer.Success(AdCounts(p));
  }
  if (id == "syncadcount") {
    const auto p = store_.FindPlayer(playerId);
    return answer.Success(AdCounts(*p));
  }
  if (id == "bindwechat") {
    const std::string userId = f.Str("userId"), openId = f.Str("openId");
    if (!f.bad.empty()) return badField();
    Json r;
    if (userId.empty() || openId.empty()) {
      r["success"] = false;
      r["reason"] = "userId and openId are both needed";
    } else if (store_.Bind(playerId, openId, userId) == Store::BindResult::TakenByAnother) {
      r["success"] = false;
      r["reason"] = "this WeChat account is bound to another player";
    } else {
      r["success"] = true;
    }
    return answer.Success(r);
  }
  if (id == "withdraw_token") {
    const std::string withdrawId = f.Str("withdrawId"), drawToken = f.Str("token");
    if (!f.bad.empty()) return badField();
    const auto number = WithdrawNumber(withdrawId);
    if (!number) return answer.Fail(kBadField, "withdrawId must be a whole number from 0 to 2147483647 in decimal digits");
    PlayerRow p = *store_.FindPlayer(playerId);
    std::string reason;
    const auto payout = tiers_.Find(*number);
    if (drawToken.empty()) {
      reason = "no withdrawal token";
    } else if (!payout) {
      reason = "no such withdrawal";
    } else {
      switch (store_.Withdraw(playerId, *number, payout->amount, payout->cost, options_.withdrawSpendsAdCoins, now, &p)) {
        case Store::WithdrawResult::Paid: break;
        case Store::WithdrawResult::NotBound: reason = "not bound to WeChat"; break;
        case Store::WithdrawResult::AlreadyPaid: reason = "already paid"; break;
        case Store::WithdrawResult::NotEnoughAdCoins: reason = "not enough ad coins"; break;
      }
    }
    Json r;
    r["success"] = reason.empty();
    r["adCoin"] = p.adCoin;
    r["adCount"] = p.adCount;
    if (!reason.empty()) r["reason"] = reason;
    return answer.Success(r);
  }
  return answer.Fail(kUnknownId, "unknown message id " + id);
}

}  // namespace standins
