#pragma once
// A form request whose answer carries a code: 0 hands the answer's payload to the success handler,
// any other code goes to the error handler (as do time-outs and transport failures, with 1001).
// IDRequest and RiskRequest differ only in how they read the payload out of the answer.
#include <exception>
#include <functional>
#include <string>

#include "engine/io/Log.h"
#include "services/FormRequest.h"

template <typename Payload>
class CodedFormRequest : public FormRequest {
 public:
  using CallbackHandler = std::function<void(const Payload&)>;
  using ErrorHandler = std::function<void(int32_t)>;

  CodedFormRequest(std::string url, std::string data, double engineTimeout,
                   std::shared_ptr<const ICryption> cryption, CallbackHandler callbackHandler,
                   ErrorHandler errorHandler)
      : FormRequest(std::move(url), std::move(data), engineTimeout, std::move(cryption)),
        _callbackHandler(std::move(callbackHandler)),
        _errorHandler(std::move(errorHandler)) {}

  bool HoldsCallback() const override { return static_cast<bool>(_callbackHandler); }

 protected:
  // From here on the answer is understood: a failing handler is logged, not a transport failure.
  void Dispatch(int32_t code, const Payload& payload, const char* what) {
    try {
      if (code != 0) {
        if (ErrorHandler h = _errorHandler) h(code);
      } else if (CallbackHandler h = _callbackHandler) {
        h(payload);
      }
    } catch (const std::exception& e) {
      eng::Log::Error(std::string(what) + " answer handler failed: " + e.what());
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
