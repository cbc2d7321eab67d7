#pragma once
// One signed form post to the real-name and risk service, polled once per frame by its service.
// The transport and the failure rules are shared; what an answer means is the subclass's (IDRequest,
// RiskRequest). A time-out or a transport failure - including an answer that cannot be parsed - ends
// it with NetError { 1001, localised "net_error", 1 } and the error handler with 1001. A time-out
// keeps the handlers held (so the service can tell it from an answer); handling an answer drops them.
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Http.h"
#include "foundation/ICryption.h"
#include "services/NetError.h"
#include "services/PolledWebRequest.h"

class FormRequest : public PolledWebRequest {
 public:
  static constexpr int32_t kNetErrorCode = 1001;

  FormRequest(std::string url, std::string data, double engineTimeout, std::shared_ptr<const ICryption> cryption);

  void Update(float deltaTime);

  virtual bool HoldsCallback() const = 0;

 protected:
  // The answer body after the cipher. Throws when it is not the expected record.
  virtual void OnAnswer(const std::string& body) = 0;
  virtual void OnError(int32_t code) = 0;
  virtual void DropHandlers() = 0;

 private:
  void Fail(const std::string& where);

  std::shared_ptr<const ICryption> _cryption;
};
