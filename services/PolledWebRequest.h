#pragma once
// What every polled service request shares (game server, real-name and risk forms): the web request
// (a POST) begins at Send, its time-out counts down in polled frame time, and Cancel or the end of the
// request releases it. What an answer means, and what a failure calls, is the owner's.
#include <optional>
#include <string>

#include "engine/io/Http.h"
#include "services/NetError.h"

class PolledWebRequest {
 public:
  PolledWebRequest(std::string url, eng::Http::Headers headers, std::string body, double engineTimeout);
  virtual ~PolledWebRequest();  // a request given up must not keep its connection busy
  PolledWebRequest(const PolledWebRequest&) = delete;
  PolledWebRequest& operator=(const PolledWebRequest&) = delete;

  // Starts the web request and the time-out; a second call does nothing.
  void Send(float timeout);
  // Gives the request up: no handler runs, and the handlers stay held.
  virtual void Cancel();

  bool Remove() const { return _remove; }
  const std::optional<NetError>& Error() const { return _error; }
  bool sent() const { return _send; }
  float timeLeft() const { return _timeout; }
  const eng::Http::RequestPtr& webRequest() const { return _request; }

 protected:
  enum class Step { Waiting, TimedOut, Done };
  // One poll: Done when the web request has finished (its answer is to be read); TimedOut on the
  // frame the time-out runs out (the request is then ended and released); Waiting otherwise, also
  // before Send and after the end.
  Step Poll(float deltaTime);
  // Marks the request finished and releases the web request.
  void End();

  const std::string _url;
  std::optional<NetError> _error;

 private:
  eng::Http::Headers _headers;
  std::string _body;  // empty: a POST without body
  double _engineTimeout;
  eng::Http::RequestPtr _request;
  bool _remove = false;
  bool _send = false;
  float _timeout = 0.0f;
};
