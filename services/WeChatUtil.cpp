#include "services/WeChatUtil.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "common/Log.h"
#include "foundation/Config.h"
#include "foundation/Tips.h"
#include "services/NetWork.h"
#include "services/SDKManager.h"
#include "ui/Mask.h"

namespace {

// The mask belongs to the main scene's shell: a scene without one (the start scene) shows none.
void ShowMask(bool show) {
  if (!Mask::Running()) return;
  show ? Mask::Instance()->ShowMask() : Mask::Instance()->HideMask();
}

// The actions of one withdrawal request. A lost answer goes to lost when the caller takes it.
struct WithdrawActions {
  WeChatUtil::Action paid, failed, lost;

  void Lost() const {
    if (lost) {
      Tips::ShowByKey("withdraw_checking");
      lost();
      return;
    }
    Tips::ShowByKey("withdraw_fail");
    if (failed) failed();
  }
  void Failed() const {
    Tips::ShowByKey("withdraw_fail");
    if (failed) failed();
  }
};

// The answer of "withdraw_token"; runs exactly one of the actions.
void WithdrawAnswered(const std::string& msg, const WithdrawActions& act) {
  WithdrawResp resp;
  try {
    resp = WeChatUtil::ReadWithdrawAnswer(msg);
  } catch (const std::exception& e) {
    // An answer that cannot be read does not say whether the server paid.
    eng::Log::Error(std::string("unreadable withdraw_token answer: ") + e.what());
    act.Lost();
    return;
  }
  // The server's ad counts replace the local ones, refused or not.
  DataManager::Instance()->SyncAdCount(resp.adCoin, resp.adCount);
  if (resp.success) {
    Tips::ShowByKey("withdraw_success");
    if (act.paid) act.paid();
  } else {
    act.Failed();
  }
}

}  // namespace

BindWeChatResp WeChatUtil::ReadBindAnswer(const std::string& msg) {
  return nlohmann::json::parse(msg).get<BindWeChatResp>();
}

WithdrawResp WeChatUtil::ReadWithdrawAnswer(const std::string& msg) {
  return nlohmann::json::parse(msg).get<WithdrawResp>();
}

void WeChatUtil::OnDestroy() { SDKManager::Instance()->SetDrawTokenHandler(nullptr); }

void WeChatUtil::Update(float deltaTime) { _tokenTimer.Update(deltaTime); }

// ---- binding -------------------------------------------------------------------------------------

bool WeChatUtil::CheckWeChat() {
  if (PlayerData::Current()->BindWeChat) return true;
  BindWeChat();
  return false;
}

void WeChatUtil::BindWeChat() {
  const PlayerData& player = *PlayerData::Current();
  if (!player.OpenId.empty() && !player.UserId.empty()) {
    RealBindWeChat();
    return;
  }
  SDKManager::Instance()->WLogin([this](const std::string& code) { WLoginCallback(code); });
}

void WeChatUtil::WLoginCallback(const std::string& code) {
  // The native side sends "<open id>:<user id>"; an answer without both parts cannot be bound, and
  // storing half of it would only make the next attempt send it again.
  const size_t colon = code.find(':');
  const std::string openId = colon == std::string::npos ? std::string() : code.substr(0, colon);
  std::string userId;
  if (colon != std::string::npos) {
    const size_t end = code.find(':', colon + 1);
    userId = code.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
  }
  if (openId.empty() || userId.empty()) {
    Tips::ShowByKey("BindedWeChat_Fail");
    return;
  }
  PlayerData& player = *PlayerData::Current();
  player.OpenId = openId;
  player.UserId = userId;
  PlayerData::SaveCurrent();
  RealBindWeChat();
}

void WeChatUtil::RealBindWeChat() {
  const PlayerData& player = *PlayerData::Current();
  const std::string body = nlohmann::ordered_json(BindWeChatReq{player.UserId, player.OpenId}).dump();
  NetWork::Instance()->Send(
      "bindwechat", body,
      [](const std::string& msg) {
        bool success = false;
        try {
          success = ReadBindAnswer(msg).success;
        } catch (const std::exception& e) {
          eng::Log::Error(std::string("unreadable bindwechat answer: ") + e.what());
        }
        if (!success) {
          Tips::ShowByKey("BindedWeChat_Fail");
          return;
        }
        Tips::ShowByKey("BindedWeChat_Success");
        PlayerData::Current()->BindWeChat = true;
        PlayerData::SaveCurrent();
      },
      [] { Tips::ShowByKey("BindedWeChat_Fail"); });
}

// ---- withdrawal ----------------------------------------------------------------------------------

bool WeChatUtil::WithDraw(int32_t drawID, Action sAct, Action fAct, Action lAct) {
  if (Busy()) {
    eng::Log::Info("withdrawal " + std::to_string(drawID) + " not started: another one is out");
    return false;
  }
  _inFlight.reset();
  _drawID = drawID;
  _sAct = std::move(sAct);
  _fAct = std::move(fAct);
  _lAct = std::move(lAct);
  _pending = true;
  ShowMask(true);
  _tokenTimer.Start(Config::Get<float>("DrawTokenTimeoutSeconds", 20.0f), [this] {
    eng::Log::Info("withdrawal token did not arrive");
    ShowMask(false);
    DropPending();
    Tips::ShowByKey("withdraw_fail");
  });
  SDKManager* sdk = SDKManager::Instance();
  sdk->SetDrawTokenHandler([this](const std::string& token) { withDrawByToken(token); });
  sdk->GetDrawToken();
  return true;
}

void WeChatUtil::DropPending() {
  _pending = false;
  _sAct = nullptr;
  _fAct = nullptr;
  _lAct = nullptr;
  _tokenTimer.Reset();
}

void WeChatUtil::withDrawByToken(const std::string& token) {
  ShowMask(false);
  // A token after the wait was given up belongs to no withdrawal any more.
  if (!_pending) return;
  // The actions of this withdrawal go with its request, so that a later WithDraw cannot receive
  // this one's answer.
  WithdrawActions act{std::move(_sAct), std::move(_fAct), std::move(_lAct)};
  const int32_t drawID = _drawID;
  DropPending();
  if (token.empty()) return;
  const std::string body = nlohmann::ordered_json(WithdrawReq{std::to_string(drawID), token}).dump();
  // The error handler asks the request how it failed; it is filled in once the request exists.
  auto sent = std::make_shared<std::weak_ptr<WebRequest<std::string>>>();
  _inFlight = NetWork::Instance()->Send(
      "withdraw_token", body, [act](const std::string& msg) { WithdrawAnswered(msg, act); },
      [act, sent] {
        const std::shared_ptr<WebRequest<std::string>> request = sent->lock();
        if (request && request->AnswerLost()) act.Lost();
        else act.Failed();
      });
  *sent = _inFlight;
}
