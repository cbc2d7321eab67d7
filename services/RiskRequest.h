#pragma once
// One risk-control request: the answer is a RiskInfo; code 0 goes to the success handler, any other
// code to the error handler.
#include <exception>
#include <functional>

#include "engine/io/Log.h"
#include "services/FormRequest.h"
#include "services/RiskInfo.h"

class RiskRequest : public FormRequest {
 public:
  using CallbackHandler = std::function<void(const RiskInfo&)>;
  using ErrorHandler = std::function<void(int32_t)>;

  RiskRequest(std::string url, std::string data, double engineTimeout, std::shared_ptr<const ICryption> cryption,
              CallbackHandler callbackHandler, ErrorHandler errorHandler)
      : FormRequest(std::move(url), std::move(data), engineTimeout, std::move(cryption)),
        _callbackHandler(std::move(callbackHandler)),
        _errorHandler(std::move(errorHandler)) {}

  bool HoldsCallback() const override { return static_cast<bool>(_callbackHandler); }

 protected:
  void OnAnswer(const std::string& body) override {
    const RiskInfo info = nlohmann::json::parse(body).get<RiskInfo>();
    try {
      if (info.code != 0) {
        if (ErrorHandler h = _errorHandler) h(info.code);
      } else if (CallbackHandler h = _callbackHandler) {
        h(info);
      }
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("risk answer handler failed: ") + e.what());
    }
  }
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
