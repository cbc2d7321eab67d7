#pragma once
// One real-name request: the answer is a CheckIDResp; code 0 hands its data to the success handler,
// any other code goes to the error handler.
#include "services/CodedFormRequest.h"
#include "services/IDInfo.h"

class IDRequest : public CodedFormRequest<IDInfo> {
 public:
  using CodedFormRequest::CodedFormRequest;

  // The answer body (after the cipher) as the service's record. Throws when it is not one.
  static CheckIDResp Read(const std::string& body);

 protected:
  void OnAnswer(const std::string& body) override;
};
