/*
 * Carries one encrypted form post from its first poll to its last handler call. Update polls the
 * transport and decrypts the answer, which the subclass interprets in OnAnswer. Time-outs,
 * transport errors and unreadable answers meet in Fail, which records the error before it calls
 * OnError.
 */
#include "services/FormRequest.h"

#include <exception>

#include "engine/io/Log.h"
#include "services/Request.h"

// The base is initialised before _cryption, so the body is encrypted while the parameter still
// holds the cipher; it must not be null.
FormRequest::FormRequest(std::string url, std::string data, double engineTimeout,
                         std::shared_ptr<const ICryption> cryption)
    : PolledWebRequest(std::move(url), {{"Content-Type", "application/x-www-form-urlencoded"}},
                       cryption->ConductEncryption(data), engineTimeout),
      _cryption(std::move(cryption)) {}

void FormRequest::Fail(const std::string& where) {
  const std::string text = Request::NetErrorText();
  eng::Log::Error(where + text);
  _error = NetError{kNetErrorCode, text, 1};
  OnError(kNetErrorCode);
}

void FormRequest::Update(float deltaTime) {
  switch (Poll(deltaTime)) {
    case Step::Waiting:
      return;
    case Step::TimedOut:
      Fail("HandleTimeout:");
      return;
    case Step::Done:
      break;
  }
  const auto& request = webRequest();
  if (request->httpError() || request->networkError()) {
    Fail("HandleResponse:");
  } else {
    std::string body;
    bool parsed = false;
    try {
      body = _cryption->ConductDecrypt(request->text());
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
  End();
  // With the handlers gone HoldsCallback is false, so FormRequests queues no error for this
  // request, even after Fail.
  DropHandlers();
}
