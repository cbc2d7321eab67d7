#pragma once
// Links the player's record to a WeChat account and asks the game server to pay a withdrawal to it.
// Both flows pair a native step (the WeChat login, the withdrawal token) with a game-server message
// ("bindwechat", "withdraw_token"). The withdrawal rules, the amount and the balance belong to the
// callers; this only carries the request and reports the outcome once, through sAct or fAct.
//
// One withdrawal at a time: from the token request until the server's answer (or its loss) the
// service is busy and a new WithDraw is refused, so one tap can never turn into two payments. The
// mask stays up while the token is fetched, but never for longer than "DrawTokenTimeoutSeconds"
// (default 20) of frame time: a token that never comes drops the withdrawal with "withdraw_fail", so
// the game is never locked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/SingletonBehaviour.h"
#include "foundation/Timer.h"
#include "services/WebRequest.h"

struct BindWeChatReq {
  std::string userId;
  std::string openId;
};
JSON_RECORD(BindWeChatReq, userId, openId)

struct BindWeChatResp {
  bool success = false;
};
JSON_RECORD(BindWeChatResp, success)

struct WithdrawReq {
  std::string withdrawId;  // the withdrawal number in decimal
  std::string token;
};
JSON_RECORD(WithdrawReq, withdrawId, token)

struct WithdrawResp {
  bool success = false;
  int32_t adCoin = 0;
  int32_t adCount = 0;
};
JSON_RECORD(WithdrawResp, success, adCoin, adCount)

class WeChatUtil : public SingletonBehaviour<WeChatUtil> {
 public:
  using Action = std::function<void()>;

  // Stops taking the platform bridge's withdrawal tokens (the bridge outlives the scene).
  void OnDestroy() override;
  void Update(float deltaTime) override;

  // True when the player is bound; otherwise starts the binding and answers false.
  bool CheckWeChat();
  // Sends the stored identity when there is one, else asks the platform for a WeChat login first.
  void BindWeChat();
  // Sends "bindwechat" with the stored identity.
  void RealBindWeChat();
  // The platform's WeChat login answer: "<open id>:<user id>", empty on failure.
  void WLoginCallback(const std::string& code);

  // Starts withdrawal drawID: masks the screen and asks the platform for a token. At most one action
  // runs, once: sAct when the server paid, lAct when the answer was lost (time-out, broken
  // connection, unreadable answer: the server may have paid), fAct otherwise, and for a lost answer
  // too when there is no lAct. None runs when no token comes, or in audit mode (nothing is sent).
  // Answers false, and starts nothing, while another withdrawal is out (Busy).
  bool WithDraw(int32_t drawID, Action sAct, Action fAct, Action lAct = {});
  // The platform's token for the pending withdrawal (empty: the withdrawal is dropped).
  void withDrawByToken(const std::string& token);

  // The answers' payloads as the game reads them (the fuzz targets read them too); throw when unreadable.
  static BindWeChatResp ReadBindAnswer(const std::string& msg);
  static WithdrawResp ReadWithdrawAnswer(const std::string& msg);

  // A token is awaited.
  bool Pending() const { return _pending; }
  // A withdrawal is out: its token is awaited or its request is at the server.
  bool Busy() const { return _pending || (_inFlight && !_inFlight->Remove()); }
  int32_t drawID() const { return _drawID; }

 private:
  void DropPending();

  int32_t _drawID = 0;
  Action _sAct;
  Action _fAct;
  bool _pending = false;  // a token is awaited
  Timer _tokenTimer;
  Action _lAct;
  std::shared_ptr<WebRequest<std::string>> _inFlight;  // the last withdrawal sent
};
