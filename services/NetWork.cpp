#include "services/NetWork.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "common/Deploy.h"
#include "engine/io/Http.h"
#include "common/Log.h"
#include "foundation/AuditMode.h"
#include "foundation/Cryption.h"
#include "foundation/NoCryption.h"
#include "services/SDKManager.h"

namespace {

std::string GameId() { return SDKManager::Instance()->GetGameId(); }

constexpr const char* kContentType = "application/json;charset=utf-8";

// One game-server request; its answer is read with cryption. The error handler takes no code.
std::shared_ptr<WebRequest<std::string>> GameServerRequest(WebPost post, std::shared_ptr<const ICryption> cryption,
                                                           std::function<void(const std::string&)> callbackHandler,
                                                           std::function<void()> errorHandler) {
  WebRequest<std::string>::ErrorAction error;
  if (errorHandler) error = [handler = std::move(errorHandler)](int32_t) { handler(); };
  ServiceFailures failures = ServiceFailures::GameServer(post.url);
  return std::make_shared<WebRequest<std::string>>(std::move(post), std::move(cryption), std::move(failures),
                                                   NetWork::ReadEnvelope, std::move(callbackHandler), std::move(error));
}

// What a download may put in the log: the service secret of the version document is masked, and a
// long text (a table package) is cut short.
std::string Loggable(const std::string& text) {
  std::string out = text;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_object() && j.contains("AppSecret")) {
    nlohmann::json masked = j;
    masked["AppSecret"] = "***";
    out = masked.dump();
  }
  constexpr size_t kMax = 4096;
  if (out.size() > kMax) out = out.substr(0, kMax) + "...(" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace

// The envelope of an answer: "success" hands msg on; any other status is a refusal whose msg is the
// server's NetError, kept as the request's error.
WebRequest<std::string>::Reply NetWork::ReadEnvelope(const std::string& answer) {
  using Reply = WebRequest<std::string>::Reply;
  const NetWork::Response response = nlohmann::json::parse(answer).get<NetWork::Response>();
  if (response.status == "success") return Reply::Accepted(response.msg);
  NetError error;
  try {
    error = nlohmann::json::parse(response.msg).get<NetError>();
  } catch (const std::exception&) {
    // A refusal whose details cannot be read is still a refusal.
    error = NetError{1000, response.msg, 1};
  }
  return Reply::Refused(error.errorCode, error);
}

AdCoinPrizeResp NetWork::ReadAdCoinPrize(const std::string& msg) {
  const AdCoinPrizeResp resp = nlohmann::json::parse(msg).get<AdCoinPrizeResp>();
  if (resp.adCoin < 0) throw std::out_of_range("negative adCoin " + std::to_string(resp.adCoin));
  return resp;
}

NetWork::NetWork()
    : Url(eng::Deploy::String("GameServerUrl")),
      Timeout(eng::Deploy::Int("GameServerTimeout", 10)),
      _cryption(std::make_shared<NoCryption>()) {}

std::string NetWork::KEY() { return eng::Deploy::NetworkKey(); }

std::shared_ptr<WebRequest<std::string>> NetWork::Build(const std::string& id, const std::string& json,
                                                        std::function<void(const std::string&)> callbackHandler,
                                                        std::function<void()> errorHandler) const {
  if (json.empty()) {
    return GameServerRequest(WebPost{Url,
                                     {{"Content-Type", kContentType}, {"url", id}, {"token", _token}},
                                     std::string(),
                                     static_cast<double>(Timeout)},
                             _cryption, std::move(callbackHandler), std::move(errorHandler));
  }
  return GameServerRequest(WebPost{Url + id,
                                   {{"Content-Type", kContentType}, {"token", _token}},
                                   _cryption->ConductEncryption(json),
                                   static_cast<double>(Timeout)},
                           _cryption, std::move(callbackHandler), std::move(errorHandler));
}

std::shared_ptr<WebRequest<std::string>> NetWork::Send(const std::string& id, const std::string& json,
                                                       std::function<void(const std::string&)> callbackHandler,
                                                       std::function<void()> errorHandler) {
  if (AuditMode::On()) return nullptr;
  // Each message id is traced at error level on purpose: the line is a trace, not a failure.
  eng::Log::Error("id:" + id);
  std::shared_ptr<WebRequest<std::string>> request;
  try {
    request = Build(id, json, std::move(callbackHandler), std::move(errorHandler));
  } catch (const std::exception& e) {
    // A cipher that cannot encrypt (a bad key) fails this message like a network failure.
    eng::Log::Error(std::string("message not sent, id:") + id + ": " + e.what());
    return nullptr;
  }
  request->Send(static_cast<float>(Timeout));
  _requests.Add(request);
  return request;
}

void NetWork::Connect(const std::string& playerID, std::function<void(bool)> ConnectBackCall) {
  if (AuditMode::On()) {
    if (ConnectBackCall) ConnectBackCall(true);
    return;
  }
  if (isConnecting) return;
  isConnecting = true;
  connectBack = std::move(ConnectBackCall);
  _connected = false;
  try {
    _cryption = std::make_shared<Cryption>(KEY());
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("login impossible: ") + e.what());
    isConnecting = false;
    if (connectBack) connectBack(false);
    return;
  }
  const std::string body = nlohmann::ordered_json(ConnectReq{playerID, GameId()}).dump();
  Send(
      "connect", body, [this](const std::string& msg) { OnConnect(msg); },
      [this] {
        isConnecting = false;
        if (connectBack) {
          std::function<void(bool)> back = connectBack;  // stays held until the next login
          back(false);
        }
      });
}

void NetWork::OnConnect(const std::string& msg) {
  ConnectResp resp;
  try {
    resp = nlohmann::json::parse(msg).get<ConnectResp>();
    _cryption = std::make_shared<Cryption>(resp.signKey);
  } catch (const std::exception& e) {
    // A login answer that cannot be used is a failed login, not a hang.
    eng::Log::Error(std::string("login answer unusable: ") + e.what());
    isConnecting = false;
    _cryption = std::make_shared<NoCryption>();
    if (connectBack) {
      std::function<void(bool)> back = connectBack;
      back(false);
    }
    return;
  }
  _token = resp.token;
  if (PlayerData* p = PlayerData::Current()) {
    p->BindWeChat = !resp.guest;
    DataManager::TakeServerAdCoin(*p, resp.adCoin);
    p->TotalADCount = resp.adCount;
  }
  isConnecting = false;
  _connected = true;
  // The server knows nothing of prizes whose answer was lost or never came: report them again under
  // the new session (answers to the old one are no longer awaited).
  _prizeOut = false;
  ++_prizeReports;
  SendAdCoinPrize();
  if (connectBack) {
    std::function<void(bool)> back = std::move(connectBack);
    connectBack = nullptr;
    back(true);
  }
}

void NetWork::SendAdCoinPrize() {
  PlayerData* player = PlayerData::Current();
  if (!player || player->AdCoinPrizePending.empty() || !_connected || _prizeOut) return;
  const AdCoinPrize prize = player->AdCoinPrizePending.front();
  const uint32_t report = ++_prizeReports;
  const std::string body = nlohmann::ordered_json(AdCoinPrizeReq{prize.Spin, prize.AdCoin}).dump();
  _prizeOut = true;
  const auto request = Send(
      "roulette_adcoin", body,
      [this, report, spin = prize.Spin](const std::string& msg) {
        if (report != _prizeReports) return;
        _prizeOut = false;
        AdCoinPrizeResp resp;
        try {
          resp = ReadAdCoinPrize(msg);
        } catch (const std::exception& e) {
          // Kept pending: the next prize or login reports it again.
          eng::Log::Error(std::string("ad-coin prize answer unusable: ") + e.what());
          return;
        }
        if (PlayerData* p = PlayerData::Current()) {
          p->ConfirmAdCoinPrize(spin, resp.adCoin);
          PlayerData::SaveCurrent();
        }
        SendAdCoinPrize();
      },
      [this, report] {
        // Kept pending: the next prize or login reports it again.
        if (report == _prizeReports) _prizeOut = false;
      });
  if (!request) _prizeOut = false;  // audit mode: nothing goes out
}

std::shared_ptr<WebRequest<std::string>> NetWork::SendAuidt() {
  try {
    _cryption = std::make_shared<Cryption>(KEY());
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("audit report not sent: ") + e.what());
    return nullptr;
  }
  const std::string body = nlohmann::ordered_json(CheckAuditReq{GameId() + "-inAudit"}).dump();
  std::erase_if(_audits, [](const std::shared_ptr<WebRequest<std::string>>& r) {
    return !r->webRequest() || r->webRequest()->done();
  });
  auto audit = GameServerRequest(WebPost{Url + "checkaudit",
                                         {{"Content-Type", kContentType}, {"token", _token}},
                                         _cryption->ConductEncryption(body),
                                         static_cast<double>(Timeout)},
                                 _cryption, nullptr, nullptr);
  audit->Send(static_cast<float>(Timeout));
  _audits.push_back(audit);
  return audit;
}

std::optional<NetError> NetWork::ConsumeError() { return _requests.ConsumeError(); }

// Handlers may send further messages: those are polled from the next frame on.
void NetWork::Update(float deltaTime) { _requests.Update(deltaTime); }

// The handling of a finished download, kept out of the routine's frame: plain code is easier on the
// compiler's coroutine support than temporaries spread across a coroutine body.
static void HandleDownload(const eng::Http::Request& request, const std::string& url,
                           const std::function<void(const std::string&)>& successAction,
                           const std::function<void()>& errorAction) {
  try {
    if (!request.httpError() && !request.networkError() && request.status() == 200) {
      const std::string& text = request.text();
      if (!text.empty()) {
        eng::Log::Info("downloadHandler.text:" + Loggable(text));
        if (successAction) successAction(text);
      } else {
        eng::Log::Error("download answered with an empty body: " + url);
        if (errorAction) errorAction();
      }
    } else {
      eng::Log::Error(std::string("isHttpError:") + (request.httpError() ? "True" : "False") +
                      ",isNetworkError:" + (request.networkError() ? "True" : "False"));
      eng::Log::Error("responseCode:" + std::to_string(request.status()) + ",error:" + request.error());
      if (errorAction) errorAction();
    }
  } catch (const std::exception& e) {
    eng::Log::Error(e.what());
    if (errorAction) errorAction();
  }
}

eng::Routine NetWork::Request(std::string url, std::function<void(const std::string&)> successAction,
                              std::function<void()> errorAction) {
  eng::Http::RequestPtr request = eng::Http::Get(url, {}, eng::Deploy::Int("DownloadTimeout", 5));
  // The predicate holds a plain pointer: g++ 12 destroys a lambda temporary of a co_await operand
  // twice, which would drop a captured shared_ptr's count once too often. request keeps it alive.
  const eng::Http::Request* pending = request.get();
  co_await eng::Until([pending] { return pending->done(); });
  HandleDownload(*request, url, successAction, errorAction);
}
