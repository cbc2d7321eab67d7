#pragma once
// The client of the real-name verification service: verifies a typed identity, asks for the
// player's verification result, reports each start of an identified player, and keeps the verified
// identity on the device ("ID_MOXA", encrypted with the save store's record cipher).
//
// Requests are signed form posts: the parameters in a fixed order, then "&sign=" and the lowercase
// hex MD5 of (parameters + ":" + AppSecret). The secret arrives encrypted in the version document;
// the last good one is also stored ("Secret_MOXA", encrypted with the save cipher) so that a start
// whose version check fails can still sign. It is never logged and never stored in the clear.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/SingletonBehaviour.h"
#include "foundation/ICryption.h"
#include "services/IDInfo.h"
#include "services/WebRequest.h"
#include "services/NetError.h"
#include "services/PendingRequests.h"

class IdAuthentic : public SingletonBehaviour<IdAuthentic> {
 public:
  static constexpr const char* IdKey = "ID_MOXA";
  static constexpr const char* SecretKey = "Secret_MOXA";

  IdAuthentic();

  std::string CheckID = "api/open/realNameAuth/v2";
  std::string QueryName = "api/open/queryRealName/v2";
  std::string Login = "api/open/loginReport";
  int32_t Timeout = 3;
  std::optional<IDInfo> idInfo;

  const std::string& Url() const { return _Url; }
  void SetUrl(std::string url) { _Url = std::move(url); }
  const std::string& AppSecret() const { return _AppSecret; }

  // Loads the stored identity when the save store is ready (else LoadIDInfo later).
  void Awake() override;
  void Update(float deltaTime) override { _requests.Update(deltaTime); }

  void LoadIDInfo();
  void setIDInfo(const IDInfo& data);
  // Decrypts the secret with the shared cipher and stores it as the last good one. An unusable one
  // leaves the secret empty (logged) and returns false.
  bool setAppSecret(const std::string& str);
  // Takes the last good secret that setAppSecret stored; false when there is none usable.
  bool LoadAppSecret();

  void sendCheckID(const std::string& checkName, const std::string& checkId,
                   std::function<void(const IDInfo&)> callbackHandler, std::function<void(int32_t)> errorHandler);
  void sendQuery(std::function<void(const IDInfo&)> callbackHandler, std::function<void(int32_t)> errorHandler);
  void sendLoginReport();

  static std::string GetSendStr(const std::string& str, const std::string& AppSecret);
  // A real-name answer (after the cipher): code 0 hands its data on, any other code is a refusal.
  // Throws when the text is not the service's record.
  static WebRequest<IDInfo>::Reply ReadCheckIDResp(const std::string& answer);
  static std::string GetMD5WithString(const std::string& input);
  // Unix time in whole seconds of now (the millisecond stamp divided by 1000, remainder dropped).
  static int64_t NowSeconds();

  std::optional<NetError> ConsumeError() { return _requests.ConsumeError(); }
  size_t PendingCount() const { return _requests.size(); }

 private:
  void Send(const std::string& url, const std::string& data, std::function<void(const IDInfo&)> callbackHandler,
            std::function<void(int32_t)> errorHandler);
  std::string PlayerGuid() const;

  std::string _Url;
  std::string _AppSecret;
  std::shared_ptr<const ICryption> _cryption;
  PendingRequests<IDInfo> _requests;
};
