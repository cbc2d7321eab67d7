#include "services/IdAuthentic.h"

#ifdef FARM_CRYPTO_NETTLE
#include <nettle/md5.h>
#else
#include <openssl/evp.h>
#endif

#include <exception>
#include <stdexcept>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "engine/io/SettingsStore.h"
#include "foundation/AES.h"
#include "foundation/Cryption.h"
#include "foundation/NoCryption.h"
#include "foundation/Utils.h"
#include "services/SDKManager.h"
#include "services/WebRequest.h"

IdAuthentic::IdAuthentic()
    : Timeout(eng::Deploy::Int("RealNameTimeout", 3)),
      _Url(eng::Deploy::String("RealNameUrl")),
      _cryption(std::make_shared<NoCryption>()) {}

void IdAuthentic::Awake() {
  // Without a loaded save store there is no record cipher yet; the boot sequence loads the identity
  // after initialising it.
  if (PlayerData::Current()) LoadIDInfo();
}

void IdAuthentic::LoadIDInfo() {
  const std::string stored = eng::Settings().GetString(IdKey);
  if (stored.empty()) return;
  const DataManager* dm = DataManager::Instance();
  try {
    idInfo = nlohmann::json::parse(dm->decrypt(stored)).get<IDInfo>();
  } catch (const std::exception& e) {
    // A damaged identity is treated as none: the player is asked again, nothing is overwritten
    // until a new verification succeeds.
    eng::Log::Error(std::string("stored identity unreadable: ") + e.what());
    idInfo.reset();
  }
}

void IdAuthentic::setIDInfo(const IDInfo& data) {
  idInfo = data;
  const DataManager* dm = DataManager::Instance();
  try {
    eng::Settings().SetString(IdKey, dm->encrypt(nlohmann::ordered_json(data).dump()));
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("identity not stored: ") + e.what());
  }
}

namespace {
// The save store's record cipher. The secret is kept before the save store is initialised (the
// version check comes first), so it is built from the save key here rather than taken from it.
Cryption SaveCipher() { return Cryption(eng::Deploy::SaveKey()); }
}  // namespace

// Every real-name answer is a CheckIDResp: code 0 hands its data on, any other code is a refusal.
WebRequest<IDInfo>::Reply IdAuthentic::ReadCheckIDResp(const std::string& answer) {
  nlohmann::json j = nlohmann::json::parse(answer);
  // A refusal may come without data, or with data set to null.
  if (j.is_object() && j.contains("data") && j["data"].is_null()) j.erase("data");
  const CheckIDResp resp = j.get<CheckIDResp>();
  using Reply = WebRequest<IDInfo>::Reply;
  // On a refusal only the code travels on: an answer with code 5 becomes Refused(5) and its data
  // is ignored.
  return resp.code == 0 ? Reply::Accepted(resp.data) : Reply::Refused(resp.code);
}

bool IdAuthentic::setAppSecret(const std::string& str) {
  try {
    _AppSecret = AES::Decrypt(str);
  } catch (const std::exception&) {
    _AppSecret.clear();
  }
  // An empty result counts as a failure too. Returning here leaves the previously stored secret
  // untouched, so LoadAppSecret can still fetch it.
  if (_AppSecret.empty()) {
    eng::Log::Error("the real-name service secret does not decrypt");
    return false;
  }
  // Storing does not decide the result: if it throws, the secret in memory still signs this run's
  // requests and the method returns true.
  try {
    eng::Settings().SetString(SecretKey, SaveCipher().ConductEncryption(_AppSecret));
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("the real-name service secret is not kept: ") + e.what());
  }
  return true;
}

bool IdAuthentic::LoadAppSecret() {
  const std::string stored = eng::Settings().GetString(SecretKey);
  // Nothing stored leaves a secret already in memory alone, whereas a failed decryption below
  // clears it.
  if (stored.empty()) return false;
  try {
    _AppSecret = SaveCipher().ConductDecrypt(stored);
  } catch (const std::exception&) {
    _AppSecret.clear();
    eng::Log::Error("the stored real-name service secret does not decrypt");
  }
  return !_AppSecret.empty();
}

std::string IdAuthentic::GetMD5WithString(const std::string& input) {
#ifdef FARM_CRYPTO_NETTLE
  unsigned char digest[MD5_DIGEST_SIZE];
  const unsigned int len = MD5_DIGEST_SIZE;
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, input.size(), reinterpret_cast<const uint8_t*>(input.data()));
  md5_digest(&ctx, len, digest);
#else
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(input.data(), input.size(), digest, &len, EVP_md5(), nullptr);
#endif
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

// For the string "a=1" and the secret "k" the digest covers "a=1:k", and the result is "a=1&sign="
// followed by 32 hex digits. The secret enters only the digest, not the text that is sent.
std::string IdAuthentic::GetSendStr(const std::string& str, const std::string& AppSecret) {
  return str + "&sign=" + GetMD5WithString(str + ":" + AppSecret);
}

int64_t IdAuthentic::NowSeconds() { return Utils::GetTimeStamp(eng::Clock::NowLocalTicks()) / 1000; }

std::string IdAuthentic::PlayerGuid() const {
  const PlayerData* p = PlayerData::Current();
  // Without a current player the request still goes out, with a blank player_id.
  return p ? p->GUID : std::string();
}

namespace {

SDKManager& Sdk() { return *SDKManager::Instance(); }

}  // namespace

void IdAuthentic::sendCheckID(const std::string& checkName, const std::string& checkId,
                              std::function<void(const IDInfo&)> callbackHandler,
                              std::function<void(int32_t)> errorHandler) {
  eng::Log::Info("sendCheckID");
  SDKManager& sdk = Sdk();
  // The values are inserted as they are, so name and number must have passed IdPage::IsFormSafe: a
  // '&' or '=' in them would alter the fields being signed.
  const std::string params = "app_id=" + std::to_string(sdk.GetAppID()) + "&id_card=" + checkId +
                             "&player_id=" + PlayerGuid() + "&real_name=" + checkName +
                             "&sub_app_id=" + std::to_string(sdk.GetSubAppID()) + "&sub_pack_id=" + sdk.GetSubPackID();
  Send(_Url + CheckID, GetSendStr(params, _AppSecret), std::move(callbackHandler), std::move(errorHandler));
}

void IdAuthentic::sendQuery(std::function<void(const IDInfo&)> callbackHandler,
                            std::function<void(int32_t)> errorHandler) {
  eng::Log::Info("sendQuery");
  SDKManager& sdk = Sdk();
  // Here time stands before sub_pack_id. The signature covers the string in exactly this order, so
  // moving a field changes the signature as well.
  const std::string params = "app_id=" + std::to_string(sdk.GetAppID()) + "&player_id=" + PlayerGuid() +
                             "&sub_app_id=" + std::to_string(sdk.GetSubAppID()) +
                             "&time=" + std::to_string(NowSeconds()) + "&sub_pack_id=" + sdk.GetSubPackID();
  Send(_Url + QueryName, GetSendStr(params, _AppSecret), std::move(callbackHandler), std::move(errorHandler));
}

void IdAuthentic::sendLoginReport() {
  SDKManager& sdk = Sdk();
  // pi stays blank until LoadIDInfo or setIDInfo has supplied an identity, so one of them should
  // come before the report.
  const std::string pi = idInfo ? idInfo->pi : std::string();
  const std::string params = "app_id=" + std::to_string(sdk.GetAppID()) + "&pi=" + pi + "&player_id=" + PlayerGuid() +
                             "&sub_app_id=" + std::to_string(sdk.GetSubAppID()) +
                             "&time=" + std::to_string(NowSeconds());
  // With both handlers null, the caller gets no callback about the outcome.
  Send(_Url + Login, GetSendStr(params, _AppSecret), nullptr, nullptr);
}

void IdAuthentic::Send(const std::string& url, const std::string& data,
                       std::function<void(const IDInfo&)> callbackHandler, std::function<void(int32_t)> errorHandler) {
  // Empty data ends the call silently, without a request and without calling either handler.
  if (data.empty()) return;
  // The cipher that encrypts the body is also handed to the request for reading the answer, so
  // both directions use the same one.
  auto request =
      std::make_shared<WebRequest<IDInfo>>(WebPost::Form(url, _cryption->ConductEncryption(data), Timeout), _cryption,
                                           ServiceFailures::FormService("real-name"), IdAuthentic::ReadCheckIDResp,
                                           std::move(callbackHandler), std::move(errorHandler));
  // Timeout goes to the post above and to this call; changing it affects only requests sent
  // afterwards.
  request->Send(static_cast<float>(Timeout));
  _requests.Add(request);
}
