#pragma once
// Links the player's record to a WeChat account and asks the game server to pay a withdrawal to it.
// Both flows pair a native step (the WeChat login, the withdrawal token) with a game-server message
// ("bindwechat", "withdraw_token"). The withdrawal rules, the amount and the balance belong to the
// callers; this only carries the request and reports the outcome once, through sAct or fAct.
//
// One withdrawal is pending at a time; a new WithDraw replaces it. The mask stays up while the token
// is fetched, but never for longer than "DrawTokenTimeoutSeconds" (default 20) of frame time: a token
// that never comes drops the withdrawal as an empty one does, so the game is never locked.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/SingletonBehaviour.h"
#include "foundation/Timer.h"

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

  // Starts withdrawal drawID: masks the screen and asks the platform for a token. Exactly one of
  // sAct (the server paid) and fAct (refused or failed) runs once the server answered; neither runs
  // when no token comes, or in audit mode (nothing is sent).
  void WithDraw(int32_t drawID, Action sAct, Action fAct);
  // The platform's token for the pending withdrawal (empty: the withdrawal is dropped).
  void withDrawByToken(const std::string& token);

  // The answers' payloads as the game reads them (the fuzz targets read them too); throw when unreadable.
  static BindWeChatResp ReadBindAnswer(const std::string& msg);
  static WithdrawResp ReadWithdrawAnswer(const std::string& msg);

  bool Pending() const { return _pending; }
  int32_t drawID() const { return _drawID; }

 private:
  void DropPending();

  int32_t _drawID = 0;
  Action _sAct;
  Action _fAct;
  bool _pending = false;  // a token is awaited
  Timer _tokenTimer;
};
