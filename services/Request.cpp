#include "services/Request.h"

#include <exception>

#include "engine/io/Log.h"
#include "foundation/LocalizationManager.h"

Request::Request(std::string url, eng::Http::Headers headers, std::string body, double engineTimeout,
                 std::shared_ptr<const ICryption> cryption, CallbackHandler callbackHandler, ErrorHandler errorHandler)
    : _url(std::move(url)),
      _headers(std::move(headers)),
      _body(std::move(body)),
      _engineTimeout(engineTimeout),
      _cryption(std::move(cryption)),
      _callbackHandler(std::move(callbackHandler)),
      _errorHandler(std::move(errorHandler)) {}

Request::~Request() {
  // A request given up (time-out, cancel, the client going away) must not keep its connection busy.
  if (_request && !_request->done()) _request->Cancel();
}

std::string Request::NetErrorText() {
  return LocalizationManager::Lookup("net_error");
}

void Request::Send(float timeout) {
  if (_send) return;
  _timeout = timeout;
  _send = true;
  _request = eng::Http::Post(_url, _headers, _body, _engineTimeout);
}

void Request::Cancel() {
  if (_remove) return;
  _remove = true;
  if (_request && !_request->done()) _request->Cancel();
  _request.reset();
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
  if (_remove) return;
  if (!_request || !_request->done()) {
    if (!_send) return;
    _timeout -= deltaTime;
    if (_timeout > 0.0f) return;
    // Given up: the handlers stay held, so the client can tell a time-out from an answer.
    _remove = true;
    if (_request) _request->Cancel();
    _request.reset();
    Fail();
    return;
  }
  HandleAnswer();
  Finish();
}

void Request::HandleAnswer() {
  if (_request->httpError() || _request->networkError()) {
    Fail();
    return;
  }
  Response response;
  try {
    // An empty or undecryptable body, or one that is not the envelope, is no answer at all: the
    // caller hears a network failure instead of waiting for ever.
    const std::string plain = _cryption->ConductDecrypt(_request->text());
    response = nlohmann::json::parse(plain).get<Response>();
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
    NetError error;
    try {
      error = nlohmann::json::parse(response.msg).get<NetError>();
    } catch (const std::exception& e) {
      // A refusal whose details cannot be read is still a refusal.
      error = NetError{1000, response.msg, 1};
    }
    _error = error;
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
  _remove = true;
  _request.reset();
  _callbackHandler = nullptr;
  _errorHandler = nullptr;
}
