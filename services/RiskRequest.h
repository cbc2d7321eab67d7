#pragma once
// One risk-control request: the answer is a RiskInfo; code 0 goes to the success handler, any other
// code to the error handler.
#include <nlohmann/json.hpp>

#include "services/CodedFormRequest.h"
#include "services/RiskInfo.h"

class RiskRequest : public CodedFormRequest<RiskInfo> {
 public:
  using CodedFormRequest::CodedFormRequest;

 protected:
  void OnAnswer(const std::string& body) override {
    const RiskInfo info = nlohmann::json::parse(body).get<RiskInfo>();
    Dispatch(info.code, info, "risk");
  }
};
