#pragma once
// One real-name request: the answer is a CheckIDResp; code 0 hands its data to the success handler,
// any other code goes to the error handler.
#include <functional>

#include "services/FormRequest.h"
#include "services/IDInfo.h"

class IDRequest : public FormRequest {
 public:
  using CallbackHandler = std::function<void(const IDInfo&)>;
  using ErrorHandler = std::function<void(int32_t)>;

  IDRequest(std::string url, std::string data, double engineTimeout, std::shared_ptr<const ICryption> cryption,
            CallbackHandler callbackHandler, ErrorHandler errorHandler)
      : FormRequest(std::move(url), std::move(data), engineTimeout, std::move(cryption)),
        _callbackHandler(std::move(callbackHandler)),
        _errorHandler(std::move(errorHandler)) {}

  bool HoldsCallback() const override { return static_cast<bool>(_callbackHandler); }

 protected:
  void OnAnswer(const std::string& body) override;
  void OnError(int32_t code) override {
    if (ErrorHandler h = _errorHandler) h(code);
  }
  void DropHandlers() override {
    _callbackHandler = nullptr;
    _errorHandler = nullptr;
  }

 private:
  CallbackHandler _callbackHandler;
  ErrorHandler _errorHandler;
};
