#pragma once
// One risk-control request: the answer is a RiskInfo; code 0 goes to the success handler, any other
// code to the error handler.
#include <nlohmann/json.hpp>

#include "services/CodedFormRequest.h"
#include "services/RiskInfo.h"

class RiskRequest : public CodedFormRequest<RiskInfo> {
 public:
  using CodedFormRequest::CodedFormRequest;

  // The answer body (after the cipher) as the service's record. Throws when it is not one.
  static RiskInfo Read(const std::string& body) { return nlohmann::json::parse(body).get<RiskInfo>(); }

 protected:
  void OnAnswer(const std::string& body) override {
    const RiskInfo info = Read(body);
    Dispatch(info.code, info, "risk");
  }
};
