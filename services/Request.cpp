#include "services/Request.h"

#include <exception>

#include "engine/io/Log.h"
#include "foundation/LocalizationManager.h"

Request::Request(std::string url, eng::Http::Headers headers, std::string body, double engineTimeout,
                 std::shared_ptr<const ICryption> cryption, CallbackHandler callbackHandler, ErrorHandler errorHandler)
    : PolledWebRequest(std::move(url), std::move(headers), std::move(body), engineTimeout),
      _cryption(std::move(cryption)),
      _callbackHandler(std::move(callbackHandler)),
      _errorHandler(std::move(errorHandler)) {}

std::string Request::NetErrorText() {
  return LocalizationManager::Lookup("net_error");
}

Request::Response Request::ReadAnswer(const ICryption& cryption, const std::string& text) {
  return nlohmann::json::parse(cryption.ConductDecrypt(text)).get<Response>();
}

NetError Request::ReadRefusal(const std::string& msg) {
  try {
    return nlohmann::json::parse(msg).get<NetError>();
  } catch (const std::exception&) {
    return NetError{1000, msg, 1};
  }
}

void Request::Fail() {
  const std::string text = NetErrorText();
  eng::Log::Error(text);
  _error = NetError{1000, text, 1};
  if (_errorHandler) {
    ErrorHandler handler = _errorHandler;  // the handler may replace ours
    handler();
  }
}

void Request::Update(float deltaTime) {
  switch (Poll(deltaTime)) {
    case Step::Waiting:
      return;
    case Step::TimedOut:
      // Given up: the handlers stay held, so the client can tell a time-out from an answer.
      Fail();
      return;
    case Step::Done:
      HandleAnswer();
      Finish();
      return;
  }
}

void Request::HandleAnswer() {
  const auto& request = webRequest();
  if (request->httpError() || request->networkError()) {
    Fail();
    return;
  }
  Response response;
  try {
    // An empty or undecryptable body, or one that is not the envelope, is no answer at all: the
    // caller hears a network failure instead of waiting for ever.
    response = ReadAnswer(*_cryption, request->text());
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("unreadable answer from ") + _url + ": " + e.what());
    Fail();
    return;
  }
  try {
    if (response.status == "success") {
      if (_callbackHandler) {
        CallbackHandler handler = _callbackHandler;
        handler(response.msg);
      }
      return;
    }
    _error = ReadRefusal(response.msg);
    if (_errorHandler) {
      ErrorHandler handler = _errorHandler;
      handler();
    }
  } catch (const std::exception& e) {
    // A failing handler ends this request only; it is not polled again.
    eng::Log::Error(std::string("answer handler failed for ") + _url + ": " + e.what());
  }
}

void Request::Finish() {
  End();
  _callbackHandler = nullptr;
  _errorHandler = nullptr;
}
