#pragma once
// The stand-in game server: the game's encrypted JSON protocol (see standins/README.md).
//   Request  POST <base>/game/<id> with the Base64 of AES(key, JSON) as body and header "token";
//            a message without body goes to <base>/game/ with the id in header "url".
//   Key      "connect" and "checkaudit": the network key. Every other message: the signKey of the
//            login that issued the token (an unknown token gets HTTP 401 and a plain-text body).
//   Answer   Base64 of AES(same key, {"status":"success"|"fail","msg":<text>}); on success msg is the
//            payload's JSON text, on failure the JSON text of {errorCode, errorMsg, action}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "standins/BenefitWithdrawals.h"
#include "standins/Reply.h"
#include "standins/ServicesOptions.h"
#include "standins/SevenDayWithdrawals.h"
#include "standins/Store.h"
#include "standins/WithdrawTiers.h"

namespace standins {

// What the server pays, one rule per kind of withdrawal; their numbers never overlap.
struct Withdrawals {
  WithdrawTiers tiers;
  BenefitWithdrawals benefits;
  SevenDayWithdrawals sevenDay;
};

class GameServer {
 public:
  // Error codes of a "fail" answer.
  static constexpr int kMalformed = 2001;  // body not decryptable with the expected key, or not JSON
  static constexpr int kUnknownId = 2002;
  static constexpr int kBadField = 2003;  // a field missing, empty where it must not be, or mistyped
  static constexpr int kRefused = 2004;   // injected refusal
  // Most ad coins one spin of the ad-coin roulette may pay.
  static constexpr int kMaxAdCoinPrize = 1000;

  GameServer(Store& store, const ServicesOptions& options, Withdrawals withdrawals);

  // refuse: answer with the refusal of the right key instead of handling the message.
  Reply Handle(const std::string& id, const std::string& token, const std::string& body, bool refuse);

 private:
  struct Message;  // one decrypted request, with the player it came from and the answer's key

  // One message id and its handler; the table of them is in GameServer.cpp.
  struct Route {
    std::string_view id;
    Reply (GameServer::*handle)(Message&);
    bool beforeLogin;  // read and answered under the network key, no token needed
  };
  static const Route* FindRoute(const std::string& id);

  Reply Connect(Message& m);
  Reply CheckAudit(Message& m);
  Reply AddAdCount(Message& m);
  Reply SyncAdCount(Message& m);
  Reply BindWechat(Message& m);
  Reply WithdrawToken(Message& m);
  Reply RouletteAdCoin(Message& m);
  // The payout of a withdrawal number of any kind, or nothing.
  std::optional<WithdrawTiers::Payout> FindPayout(int64_t withdrawId) const;

  Store& store_;
  const ServicesOptions& options_;
  Withdrawals withdrawals_;
};

}  // namespace standins
