#include "services/FormRequest.h"

#include <exception>

#include "engine/io/Log.h"
#include "services/Request.h"

FormRequest::FormRequest(std::string url, std::string data, double engineTimeout,
                         std::shared_ptr<const ICryption> cryption)
    : _url(std::move(url)), _data(std::move(data)), _engineTimeout(engineTimeout), _cryption(std::move(cryption)) {}

FormRequest::~FormRequest() {
  if (_request && !_request->done()) _request->Cancel();
}

void FormRequest::Send(float timeout) {
  if (_send) return;
  _send = true;
  _timeout = timeout;
  _request = eng::Http::Post(_url, {{"Content-Type", "application/x-www-form-urlencoded"}},
                             _cryption->ConductEncryption(_data), _engineTimeout);
}

void FormRequest::Cancel() {
  if (_remove) return;
  _remove = true;
  if (_request && !_request->done()) _request->Cancel();
  _request.reset();
}

void FormRequest::Fail(const std::string& where) {
  const std::string text = Request::NetErrorText();
  eng::Log::Error(where + text);
  _error = NetError{kNetErrorCode, text, 1};
  OnError(kNetErrorCode);
}

void FormRequest::Update(float deltaTime) {
  if (_remove) return;
  if (!_request || !_request->done()) {
    if (!_send) return;
    _timeout -= deltaTime;
    if (_timeout > 0.0f) return;
    _remove = true;
    if (_request) _request->Cancel();
    _request.reset();
    Fail("HandleTimeout:");
    return;
  }
  if (_request->httpError() || _request->networkError()) {
    Fail("HandleResponse:");
  } else {
    std::string body;
    bool parsed = false;
    try {
      body = _cryption->ConductDecrypt(_request->text());
      OnAnswer(body);
      parsed = true;
    } catch (const std::exception& e) {
      if (!parsed) {
        // An answer that is not the service's record is a transport failure, so the caller always
        // hears back.
        eng::Log::Error(std::string("unreadable answer from ") + _url + ": " + e.what());
        Fail("HandleResponse:");
      }
    }
  }
  _remove = true;
  _request.reset();
  DropHandlers();
}
