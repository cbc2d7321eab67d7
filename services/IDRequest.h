#pragma once
// One real-name request: the answer is a CheckIDResp; code 0 hands its data to the success handler,
// any other code goes to the error handler.
#include "services/CodedFormRequest.h"
#include "services/IDInfo.h"

class IDRequest : public CodedFormRequest<IDInfo> {
 public:
  using CodedFormRequest::CodedFormRequest;

 protected:
  void OnAnswer(const std::string& body) override;
};
