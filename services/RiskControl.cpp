/*
 * Builds the signed parameter string from the SDK's ids and the current player, posts it as a form
 * and sorts the answer into accepted or refused by its code. sendRiskControl puts the request into
 * _requests, where the per-frame Update polls it until it ends.
 */
#include "services/RiskControl.h"

#include <stdexcept>

#include "data/PlayerData.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "foundation/NoCryption.h"
#include "services/IdAuthentic.h"
#include "services/SDKManager.h"
#include "services/WebRequest.h"

// The risk answer: code 0 passes (the whole answer is handed on), any other code is a refusal.
WebRequest<RiskInfo>::Reply RiskControl::ReadRiskInfo(const std::string& answer) {
  const RiskInfo info = nlohmann::json::parse(answer).get<RiskInfo>();
  using Reply = WebRequest<RiskInfo>::Reply;
  // A refusal carries the code alone: code 7 becomes Refused(7), and the rest of the record is
  // dropped.
  return info.code == 0 ? Reply::Accepted(info) : Reply::Refused(info.code);
}

// The deployment value replaces the header's default; 3 applies when the setting is absent.
RiskControl::RiskControl() : Timeout(eng::Deploy::Int("RiskTimeout", 3)), _cryption(std::make_shared<NoCryption>()) {}

std::string RiskControl::GetSendStr(const std::string& str, const std::string& AppSecret) {
  return IdAuthentic::GetSendStr(str, AppSecret);
}

std::string RiskControl::SignedParameters() const {
  SDKManager* sdk = SDKManager::Instance();
  const PlayerData* p = PlayerData::Current();
  const std::string guid = p ? p->GUID : std::string();
  // Reads as (p && p->IsNewPlayer) ? 1 : 2, so a missing player record gives check type 2 along
  // with an empty account.
  const int checkType = p && p->IsNewPlayer ? 1 : 2;
  // The keys stand in alphabetical order, and the values are joined as they are, without escaping.
  const std::string params =
      "account=" + guid + "&analytic_channel=" + std::to_string(sdk->GetAnalyticChannel()) +
      "&app_id=" + std::to_string(sdk->GetAppID()) + "&channel_id=" + std::to_string(sdk->GetChannelID()) +
      "&check_type=" + std::to_string(checkType) + "&device_id=" + sdk->GetDeviceID() +
      "&package_name=" + sdk->GetPackageName() + "&sub_app_id=" + std::to_string(sdk->GetSubAppID()) +
      "&sub_pack_id=" + sdk->GetSubPackID();
  return GetSendStr(params, IdAuthentic::Instance()->AppSecret());
}

void RiskControl::sendRiskControl(std::function<void(const RiskInfo&)> callbackHandler,
                                  std::function<void(int32_t)> errorHandler) {
  eng::Log::Info("sendRiskControl");
  const std::string data = SignedParameters();
  // With nothing to post, neither handler is called.
  if (data.empty()) return;
  const std::string base = IdAuthentic::Instance()->Url();
  // The same cipher object encrypts the body and goes with the request for its answer.
  auto request = std::make_shared<WebRequest<RiskInfo>>(
      WebPost::Form(base + RiskUrl, _cryption->ConductEncryption(data), Timeout), _cryption,
      ServiceFailures::FormService("risk"), ReadRiskInfo, std::move(callbackHandler), std::move(errorHandler));
  request->Send(static_cast<float>(Timeout));
  _requests.Add(request);
}
