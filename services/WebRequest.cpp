#include "services/WebRequest.h"

#include <exception>

#include "common/Log.h"
#include "foundation/LocalizationManager.h"
#include "services/AnswerJournal.h"
#include "services/IDInfo.h"
#include "services/RiskInfo.h"

WebPost WebPost::Form(std::string url, std::string body, double engineTimeout) {
  return WebPost{
      std::move(url), {{"Content-Type", "application/x-www-form-urlencoded"}}, std::move(body), engineTimeout};
}

ServiceFailures ServiceFailures::GameServer(const std::string& url) {
  return ServiceFailures{1000, "", "", "answer handler failed for " + url + ": "};
}

ServiceFailures ServiceFailures::FormService(const std::string& kind) {
  return ServiceFailures{1001, "HandleTimeout:", "HandleResponse:", kind + " answer handler failed: "};
}

template <typename Payload>
WebRequest<Payload>::WebRequest(WebPost post, std::shared_ptr<const ICryption> cryption, ServiceFailures failures,
                                Parse parse, DoneAction done, ErrorAction error)
    : _post(std::move(post)),
      _cryption(std::move(cryption)),
      _failures(std::move(failures)),
      _parse(std::move(parse)),
      _done(std::move(done)),
      _errorAction(std::move(error)) {}

template <typename Payload>
WebRequest<Payload>::~WebRequest() {
  if (_request && !_request->done()) _request->Cancel();
}

template <typename Payload>
void WebRequest<Payload>::Send(float timeout) {
  if (_send) return;
  _send = true;
  _timeout = timeout;
  _number = AnswerJournal::NextRequest();
  if (AnswerJournal::Replaying()) return;  // its recorded ending comes instead
  _request = eng::Http::Post(_post.url, _post.headers, _post.body, _post.engineTimeout);
}

template <typename Payload>
void WebRequest<Payload>::Cancel() {
  if (_remove) return;
  _remove = true;
  if (_request && !_request->done()) _request->Cancel();
  _request.reset();
}

template <typename Payload>
void WebRequest<Payload>::Update(float deltaTime) {
  if (_remove) return;
  if (_request && _request->done()) {
    HandleAnswer();
    End();
    return;
  }
  if (!_send) return;
  if (std::optional<TakenAnswer> recorded = AnswerJournal::Due(_number)) {
    Handle(recorded->text, recorded->lost);
    End();
    return;
  }
  _timeout -= deltaTime;
  if (_timeout > 0.0f) return;
  _remove = true;
  if (_request) _request->Cancel();
  _request.reset();
  // Given up: both actions stay held, so the owner can tell a time-out from an answer.
  Fail(_failures.timedOut, true);
}

template <typename Payload>
void WebRequest<Payload>::Fail(const std::string& logPrefix, bool lost) {
  _lost = lost;
  const std::string text = LocalizationManager::Lookup("net_error");
  eng::Log::Error(logPrefix + text);
  _error = NetError{_failures.code, text, 1};
  if (ErrorAction error = _errorAction) error(_failures.code);  // the action may replace ours
}

template <typename Payload>
void WebRequest<Payload>::HandleAnswer() {
  const eng::Http::RequestPtr request = _request;  // an action may cancel the request
  std::optional<std::string> text;
  bool lost = request->networkError();  // an HTTP error status is the server's answer, not a lost one
  if (!request->httpError() && !lost) {
    try {
      text = _cryption->ConductDecrypt(request->text());
    } catch (const std::exception& e) {
      // An empty or undecryptable body is no answer at all: the caller hears a network failure
      // instead of waiting for ever.
      eng::Log::Error("unreadable answer from " + _post.url + ": " + e.what());
      lost = true;
    }
  }
  AnswerJournal::Taken(_number, text, lost);
  Handle(text, lost);
}

template <typename Payload>
void WebRequest<Payload>::Handle(const std::optional<std::string>& text, bool lost) {
  if (!text) {
    Fail(_failures.noAnswer, lost);
    return;
  }
  Reply reply;
  try {
    // An answer that is not the service's record is no answer either.
    reply = _parse(*text);
  } catch (const std::exception& e) {
    eng::Log::Error("unreadable answer from " + _post.url + ": " + e.what());
    Fail(_failures.noAnswer, true);
    return;
  }
  // From here on the answer is understood: a failing action is logged, not a network failure.
  try {
    if (reply.accepted) {
      if (DoneAction done = _done) done(reply.payload);
      return;
    }
    if (reply.error) _error = reply.error;
    if (ErrorAction error = _errorAction) error(reply.code);
  } catch (const std::exception& e) {
    eng::Log::Error(_failures.actionFailed + e.what());
  }
}

template <typename Payload>
void WebRequest<Payload>::End() {
  _remove = true;
  _request.reset();
  _done = nullptr;
  _errorAction = nullptr;
}

template class WebRequest<std::string>;
template class WebRequest<IDInfo>;
template class WebRequest<RiskInfo>;
