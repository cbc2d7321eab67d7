#include "services/IDRequest.h"

#include <exception>

#include "engine/io/Log.h"

void IDRequest::OnAnswer(const std::string& body) {
  nlohmann::json j = nlohmann::json::parse(body);
  // A refusal may come without data, or with data set to null.
  if (j.is_object() && j.contains("data") && j["data"].is_null()) j.erase("data");
  const CheckIDResp resp = j.get<CheckIDResp>();
  // From here on the answer is understood: a failing handler is not a transport failure.
  try {
    if (resp.code != 0) {
      if (ErrorHandler h = _errorHandler) h(resp.code);
    } else if (CallbackHandler h = _callbackHandler) {
      h(resp.data);
    }
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("real-name answer handler failed: ") + e.what());
  }
}
