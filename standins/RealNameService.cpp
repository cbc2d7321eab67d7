/*
 * Serves four signed requests: verify an identity, query it, report a login and check a risk. Each
 * goes through Check, which proves the signature and the exact parameter list before a handler
 * reads a value. Verify stores an accepted identity with its pi; Query and LoginReport depend on
 * that record, and Query also moves a pending one to verified. Outcomes travel as a code in the
 * JSON body under HTTP 200.
 */
#include "standins/RealNameService.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <map>
#include <vector>

#include "standins/IdentityRules.h"
#include "standins/WireCipher.h"

namespace standins {
namespace {

using Json = nlohmann::ordered_json;

// Names arrive as raw request bytes, so invalid UTF-8 is replaced here instead of making dump
// throw.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

Reply JsonReply(const Json& j) { return Reply{200, Dump(j), "application/json; charset=utf-8"}; }

// A null row gives the same fields with empty or zero values, so error answers keep the shape of
// good ones.
Json IdInfo(const IdentityRow* row, int age) {
  Json d;
  d["real_name"] = row ? row->realName : "";
  d["id_card"] = row ? row->idCard : "";
  d["age"] = age;
  d["status"] = row ? row->status : 0;
  Json ids;
  ids["md5_id_card"] = row && !row->idCard.empty() ? WireCipher::Md5Hex(row->idCard) : "";
  d["ids"] = ids;
  d["pi"] = row ? row->pi : "";
  return d;
}

// The code says whether the request was handled; the verdict on the person is data.status. An
// identity that fails the rules therefore has code 0 and status 0.
Reply IdAnswer(int code, const Json& data, const std::string& msg) {
  Json r;
  r["code"] = code;
  r["data"] = data;
  r["msg"] = msg;
  return JsonReply(r);
}

Reply RiskAnswer(int code, const std::string& msg) {
  Json r;
  r["code"] = code;
  r["msg"] = msg;
  return JsonReply(r);
}

// The whole text must fit an int64_t; "+5", " 5" and "5x" fail. The later std::stoll calls rely on
// this, as they would throw on bad text.
bool IsInteger(const std::string& s) {
  int64_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// A signed parameter string checked against the secret and the exact parameter order.
struct Signed {
  // 0 means accepted; otherwise an error code of the service, with msg set and values empty.
  int code = 0;
  std::string msg;
  std::map<std::string, std::string> values;
};

// Keys must be listed in the order in which the client signs them, and numeric must name a subset
// of keys.
Signed Check(const std::string& body, const std::string& secret, const std::vector<std::string>& keys,
             const std::vector<std::string>& numeric) {
  Signed s;
  // The last "&sign=" is the divider, so the signature must come at the end: any text after it
  // counts as part of the signature.
  const size_t at = body.rfind("&sign=");
  if (at == std::string::npos) return {RealNameService::kBadParameters, "missing sign", {}};
  const std::string params = body.substr(0, at), sign = body.substr(at + 6);
  // The hash covers the raw text as received, before any splitting, so a wrong signature is
  // reported ahead of wrong parameters.
  if (sign != WireCipher::Md5Hex(params + ":" + secret)) return {RealNameService::kBadSignature, "bad signature", {}};
  std::vector<std::string> seen;
  size_t start = 0;
  for (;;) {
    const size_t amp = params.find('&', start);
    const std::string pair = params.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    // Only the first '=' divides a pair: "a=1&b=x=y" gives a the value "1" and b the value "x=y".
    // Values are kept as sent, with no percent-decoding, and a pair without '=' gets an empty
    // value.
    const size_t eq = pair.find('=');
    const std::string key = pair.substr(0, eq);
    seen.push_back(key);
    s.values[key] = eq == std::string::npos ? "" : pair.substr(eq + 1);
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  // Comparing the full lists refuses a missing, extra, repeated or reordered name. This is why
  // handlers can call values.at() on their listed keys without it throwing.
  if (seen != keys) {
    std::string expected;
    for (const auto& k : keys) expected += (expected.empty() ? "" : ", ") + k;
    return {RealNameService::kBadParameters, "parameters must be exactly " + expected + " in this order", {}};
  }
  for (const auto& k : numeric)
    if (!IsInteger(s.values[k])) return {RealNameService::kBadParameters, k + " must be an integer", {}};
  return s;
}

}  // namespace

// Both are kept as references and must outlive the service.
RealNameService::RealNameService(Store& store, const ServicesOptions& options) : store_(store), options_(options) {}

namespace {
int64_t NowSeconds(const ServicesOptions& o) {
  return std::chrono::duration_cast<std::chrono::seconds>(o.now().time_since_epoch()).count();
}
// A window of 0 or less turns the test off. Otherwise both edges still pass: with a window of 300
// and now at 1000, times 700 to 1300 are good, and 699 and 1301 are stale. The time must already
// have passed IsInteger.
bool Stale(const ServicesOptions& o, const std::string& time) {
  if (o.timeWindowSeconds <= 0) return false;
  const int64_t t = std::stoll(time), now = NowSeconds(o);
  return t < now - o.timeWindowSeconds || t > now + o.timeWindowSeconds;
}
}  // namespace

// An identity that breaks the rules is echoed back with status 0 and the reason, and any earlier
// record of the player stays as it was.
Reply RealNameService::Verify(const std::string& body, bool refuse) {
  if (refuse) return IdAnswer(kRefused, IdInfo(nullptr, 0), "refused");
  const Signed s =
      Check(body, options_.appSecret, {"app_id", "id_card", "player_id", "real_name", "sub_app_id", "sub_pack_id"},
            {"app_id", "sub_app_id"});
  if (s.code != 0) return IdAnswer(s.code, IdInfo(nullptr, 0), s.msg);
  const std::string playerId = s.values.at("player_id");
  if (playerId.empty()) return IdAnswer(kBadParameters, IdInfo(nullptr, 0), "player_id is empty");
  IdentityRow row;
  row.playerId = playerId;
  row.realName = s.values.at("real_name");
  row.idCard = s.values.at("id_card");
  const auto verdict = IdentityRules::Check(row.realName, row.idCard, options_.now());
  if (!verdict.valid) {
    // Answered, but not verified: the game treats status 0 as a failed attempt. Nothing is stored.
    row.status = 0;
    return IdAnswer(0, IdInfo(&row, 0), "not verified: " + verdict.reason);
  }
  row.status = verdict.pending ? 2 : 1;
  // A card that already has a pi in the store keeps it; only a card without one gets a new random
  // value. LoginReport later compares against the stored pi.
  row.pi = store_.PiOfCard(row.idCard).value_or(WireCipher::RandomHex(32));
  store_.SaveIdentity(row, NowSeconds(options_));
  return IdAnswer(0, IdInfo(&row, verdict.age), verdict.pending ? "pending review" : "verified");
}

Reply RealNameService::Query(const std::string& body, bool refuse) {
  if (refuse) return IdAnswer(kRefused, IdInfo(nullptr, 0), "refused");
  const Signed s = Check(body, options_.appSecret, {"app_id", "player_id", "sub_app_id", "time", "sub_pack_id"},
                         {"app_id", "sub_app_id", "time"});
  if (s.code != 0) return IdAnswer(s.code, IdInfo(nullptr, 0), s.msg);
  if (Stale(options_, s.values.at("time"))) return IdAnswer(kStaleTime, IdInfo(nullptr, 0), "time stamp out of range");
  auto row = store_.FindIdentity(s.values.at("player_id"));
  if (!row) return IdAnswer(0, IdInfo(nullptr, 0), "no identity on record");
  // Only pending rows are counted. With pendingQueries at 3 and queries at 1, this call makes it 2
  // and the answer stays pending; the next makes it 3 and turns the row verified.
  if (row->status == 2 && ++row->queries >= options_.pendingQueries) row->status = 1;
  // Saved before answering, or the count would be lost and a pending identity would never move on.
  store_.SaveIdentity(*row, NowSeconds(options_));
  // The age is worked out anew from the card, so a birthday since the verification counts.
  return IdAnswer(0, IdInfo(&*row, IdentityRules::AgeOf(row->idCard, options_.now())),
                  row->status == 2 ? "pending review" : "verified");
}

Reply RealNameService::LoginReport(const std::string& body, bool refuse) {
  if (refuse) return IdAnswer(kRefused, IdInfo(nullptr, 0), "refused");
  const Signed s = Check(body, options_.appSecret, {"app_id", "pi", "player_id", "sub_app_id", "time"},
                         {"app_id", "sub_app_id", "time"});
  if (s.code != 0) return IdAnswer(s.code, IdInfo(nullptr, 0), s.msg);
  if (Stale(options_, s.values.at("time"))) return IdAnswer(kStaleTime, IdInfo(nullptr, 0), "time stamp out of range");
  const auto row = store_.FindIdentity(s.values.at("player_id"));
  // The player must have a record, and the pi sent must equal the one stored there; otherwise no
  // login is recorded.
  if (!row || row->pi.empty() || row->pi != s.values.at("pi"))
    return IdAnswer(kUnknownPerson, IdInfo(nullptr, 0), "unknown pi for this player");
  store_.RecordLogin(row->playerId, row->pi, NowSeconds(options_));
  return IdAnswer(0, IdInfo(&*row, IdentityRules::AgeOf(row->idCard, options_.now())), "recorded");
}

// Carries no time parameter, so unlike Query and LoginReport it has no staleness test.
Reply RealNameService::Risk(const std::string& body, bool refuse) {
  if (refuse) return RiskAnswer(kRefused, "refused");
  const Signed s = Check(body, options_.appSecret,
                         {"account", "analytic_channel", "app_id", "channel_id", "check_type", "device_id",
                          "package_name", "sub_app_id", "sub_pack_id"},
                         {"analytic_channel", "app_id", "channel_id", "check_type", "sub_app_id"});
  if (s.code != 0) return RiskAnswer(s.code, s.msg);
  const int64_t checkType = std::stoll(s.values.at("check_type"));
  if (checkType != 1 && checkType != 2) return RiskAnswer(kBadParameters, "check_type must be 1 or 2");
  int code = 0;
  std::string msg;
  // Each rule pairs a parameter name with a value and matches on the exact text, so "1" does not
  // match "01". The first match decides the answer, and a rule for a name this request does not
  // carry is skipped.
  for (const auto& [key, value] : options_.riskRefuse) {
    const auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value) {
      code = kRiskRefused;
      msg = "refused by rule " + key;
      break;
    }
  }
  // Passed and refused checks are both recorded, with their code; a request that fails the
  // signature or parameter tests never gets this far.
  store_.RecordRisk(s.values.at("account"), s.values.at("device_id"), static_cast<int>(checkType), code,
                    NowSeconds(options_));
  return RiskAnswer(code, msg);
}

}  // namespace standins
