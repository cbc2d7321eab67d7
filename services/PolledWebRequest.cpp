/*
 * Carries one POST from Send to its end, with _send and _remove as its state. After Done the
 * finished request stays in place for the owner to read, and the owner then calls End; a time-out
 * or Cancel releases it here.
 */
#include "services/PolledWebRequest.h"

PolledWebRequest::PolledWebRequest(std::string url, eng::Http::Headers headers, std::string body,
                                   double engineTimeout)
    : _url(std::move(url)), _headers(std::move(headers)), _body(std::move(body)), _engineTimeout(engineTimeout) {}

PolledWebRequest::~PolledWebRequest() {
  if (_request && !_request->done()) _request->Cancel();
}

void PolledWebRequest::Send(float timeout) {
  if (_send) return;
  _send = true;
  _timeout = timeout;
  _request = eng::Http::Post(_url, _headers, _body, _engineTimeout);
}

void PolledWebRequest::Cancel() {
  if (_remove) return;
  _remove = true;
  if (_request && !_request->done()) _request->Cancel();
  _request.reset();
}

PolledWebRequest::Step PolledWebRequest::Poll(float deltaTime) {
  if (_remove) return Step::Waiting;
  // Checked before the clock, so an answer that is there on the frame the time runs out still
  // counts.
  if (_request && _request->done()) return Step::Done;
  if (!_send) return Step::Waiting;
  _timeout -= deltaTime;
  if (_timeout > 0.0f) return Step::Waiting;
  _remove = true;
  if (_request) _request->Cancel();
  _request.reset();
  return Step::TimedOut;
}

void PolledWebRequest::End() {
  _remove = true;
  _request.reset();
}
