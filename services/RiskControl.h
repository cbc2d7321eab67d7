#pragma once
// The client of the risk-control check that runs before the main scene: one signed form post (the
// real-name service's scheme and secret) to the real-name service's host, polled once per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/SingletonBehaviour.h"
#include "foundation/ICryption.h"
#include "services/NetError.h"
#include "services/PendingRequests.h"
#include "services/RiskInfo.h"
#include "services/WebRequest.h"

class RiskControl : public SingletonBehaviour<RiskControl> {
 public:
  RiskControl();

  std::string RiskUrl = "api/open/riskControl";
  int32_t Timeout = 3;

  void Update(float deltaTime) override { _requests.Update(deltaTime); }

  void sendRiskControl(std::function<void(const RiskInfo&)> callbackHandler, std::function<void(int32_t)> errorHandler);
  // The signed parameter string of the check (what is posted).
  std::string SignedParameters() const;
  static std::string GetSendStr(const std::string& str, const std::string& AppSecret);
  // A risk answer (after the cipher); throws when the text is not the service's record.
  static WebRequest<RiskInfo>::Reply ReadRiskInfo(const std::string& answer);

  std::optional<NetError> ConsumeError() { return _requests.ConsumeError(); }
  size_t PendingCount() const { return _requests.size(); }

 private:
  std::shared_ptr<const ICryption> _cryption;
  PendingRequests<RiskInfo> _requests;
};
