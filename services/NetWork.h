#pragma once
// The game-server client. Every message is JSON, encrypted with the cipher of the current login and
// sent as Base64 text in a POST to Url + message id (a message without body goes to Url itself with
// the id in header "url"). The answer is the Base64 of the encrypted envelope {status, msg}.
// Pending requests are polled once per frame (Update); each gives up after Timeout seconds of polled
// frame time. Connect logs in: it yields the token sent with every later request and the login key
// that encrypts every later body and answer. In audit mode nothing reaches the server except the one
// audit report (SendAuidt).
//
// Url and Timeout come from the deployment ("GameServerUrl", "GameServerTimeout"); the network key
// ("NetworkKey") encrypts the login and audit messages. Keys and tokens are never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/ICryption.h"
#include "foundation/JsonRecord.h"
#include "foundation/SingletonBehaviour.h"
#include "services/NetError.h"
#include "services/PendingRequests.h"
#include "services/WebRequest.h"

struct ConnectReq {
  std::string playerId;
  std::string gameId;
};
JSON_RECORD(ConnectReq, playerId, gameId)

struct ConnectResp {
  std::string token;
  std::string signKey;
  int32_t adCoin = 0;
  int32_t adCount = 0;
  bool guest = false;
};
JSON_RECORD(ConnectResp, token, signKey, adCoin, adCount, guest)

struct CheckAuditReq {
  std::string content;
};
JSON_RECORD(CheckAuditReq, content)

// "roulette_adcoin": a prize of the ad-coin roulette, keyed by the spin's number (paid once per
// player and spin; a repeat is answered as what it was), answered with the server's new count.
struct AdCoinPrizeReq {
  int32_t spin = 0;
  int32_t adCoin = 0;
};
JSON_RECORD(AdCoinPrizeReq, spin, adCoin)

struct AdCoinPrizeResp {
  int32_t adCoin = 0;
};
JSON_RECORD(AdCoinPrizeResp, adCoin)

class NetWork : public SingletonBehaviour<NetWork> {
 public:
  // The envelope of every answer (after decryption).
  struct Response {
    std::string status;
    std::string msg;
  };

  NetWork();

  std::string Url;       // base address; ends with the separator the server expects
  int32_t Timeout = 10;  // seconds, for every game-server request

  // The network key (deployment setting "NetworkKey").
  static std::string KEY();
  // An answer (after the cipher) as the envelope says it: "success" hands msg on, any other status is
  // a refusal carrying the server's NetError. Throws when the text is not an envelope.
  static WebRequest<std::string>::Reply ReadEnvelope(const std::string& answer);
  // The payload of a "roulette_adcoin" answer. Throws when it is not one, or when its count is
  // negative (a count the server never holds).
  static AdCoinPrizeResp ReadAdCoinPrize(const std::string& msg);

  // Sends message id with body json ("" = a message without body). Returns the pending request, or
  // nullptr in audit mode (then nothing is sent and no handler is ever called).
  std::shared_ptr<WebRequest<std::string>> Send(const std::string& id, const std::string& json,
                                                std::function<void(const std::string&)> callbackHandler,
                                                std::function<void()> errorHandler = {});
  // Logs in with the player's id. The handler hears true or false; in audit mode true at once. While
  // a login is in flight a second Connect is ignored (its handler is never called).
  void Connect(const std::string& playerID, std::function<void(bool)> ConnectBackCall);
  // The audit report "checkaudit", encrypted with the network key; its answer is not read.
  std::shared_ptr<WebRequest<std::string>> SendAuidt();
  // The oldest queued error (requests that timed out while a success handler waited), or none.
  std::optional<NetError> ConsumeError();
  // Reports the oldest ad-coin roulette prize of the player record that the server has not confirmed;
  // the next one follows its answer, so the answers come in the order the prizes were won. Nothing is
  // sent before a login or while a report is out; a failed report waits for the next prize or login
  // (each login reports again what is still pending).
  void SendAdCoinPrize();
  bool Connected() const { return _connected; }
  // A replayed session: logged in as the recorded game was (its requests are not sent; they take the
  // recorded answers, AnswerJournal).
  void ContinueRecordedLogin() { _connected = true; }
  bool isConnecting = false;

  // Download routine (GET, 5 s or "DownloadTimeout"): successAction gets the body of a 200 answer.
  // Anything else calls errorAction - an HTTP or network error, and also a 200 answer with an empty
  // body, so that a caller never waits for ever. Run it with StartRoutine.
  static eng::Routine Request(std::string url, std::function<void(const std::string&)> successAction,
                              std::function<void()> errorAction);

  void Update(float deltaTime) override;

  // Tests.
  size_t PendingCount() const { return _requests.size(); }
  const std::string& token() const { return _token; }

 private:
  std::shared_ptr<WebRequest<std::string>> Build(const std::string& id, const std::string& json,
                                                 std::function<void(const std::string&)> callbackHandler,
                                                 std::function<void()> errorHandler) const;
  void OnConnect(const std::string& msg);

  std::function<void(bool)> connectBack;
  std::string _token;
  bool _connected = false;
  PendingRequests<std::string> _requests;
  std::shared_ptr<const ICryption> _cryption;
  std::vector<std::shared_ptr<WebRequest<std::string>>> _audits;  // kept alive until their transfers end
  bool _prizeOut = false;                                         // a "roulette_adcoin" report waits for its answer
  uint32_t _prizeReports = 0;  // reports made; a login makes the answers of older ones stale
};
JSON_RECORD(NetWork::Response, status, msg)
