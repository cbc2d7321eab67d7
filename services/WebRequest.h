#pragma once
// One POST to one of the game's services (the game server, the real-name and risk service), polled
// once per frame by its owner. Send begins the web request and its time-out, which counts down in
// polled frame time. The answer is decrypted with the cipher given at creation (the one current when
// the request was made) and read by the owner's parse function into a Reply.
//
// It ends in one of these ways, after which Remove() is true and nothing changes again:
//   accepted          the done action gets the payload
//   refused           the refusal's record, when the reply has one, is kept as Error(); the error
//                     action gets the refusal's code
//   no usable answer  an HTTP or network error, or an answer that does not decrypt or that the parse
//                     function rejects (throws): Error() is { the service's code, localised
//                     "net_error", 1 } and the error action gets that code
//   timed out         as above, once Send's time-out has run out; both actions stay held, which is
//                     how the owner tells a time-out from an answer
//   cancelled         no action runs; both actions stay held
// Handling an answer drops both actions; an action that throws there ends only this request.
//
// Members are defined in WebRequest.cpp for the payloads in use: the game server's text, IDInfo and
// RiskInfo.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Http.h"
#include "foundation/ICryption.h"
#include "services/NetError.h"

// What a request sends.
struct WebPost {
  std::string url;
  eng::Http::Headers headers;
  std::string body;            // empty: a POST without body
  double engineTimeout = 0.0;  // bounds the transfer inside the HTTP client (seconds; 0 = none)

  // A form post to the real-name and risk service: body is the form data (after the cipher).
  static WebPost Form(std::string url, std::string body, double engineTimeout);
};

// How the requests of one service fail, to their caller and in the log.
struct ServiceFailures {
  int32_t code = 0;          // NetError code of a request without a usable answer
  std::string timedOut;      // logged before the localised "net_error" when the time-out runs out
  std::string noAnswer;      // the same on an HTTP or network error or an unreadable answer
  std::string actionFailed;  // logged before the text of an action that throws

  // The game server: 1000, the text alone; a failing action is named by the request's address.
  static ServiceFailures GameServer(const std::string& url);
  // The real-name and risk service: 1001, "HandleTimeout:" and "HandleResponse:"; a failing action
  // is named by the kind of request ("real-name", "risk").
  static ServiceFailures FormService(const std::string& kind);
};

template <typename Payload>
class WebRequest {
 public:
  using DoneAction = std::function<void(const Payload&)>;
  using ErrorAction = std::function<void(int32_t code)>;

  // What an answer says.
  struct Reply {
    bool accepted = false;
    Payload payload{};              // accepted: for the done action
    int32_t code = 0;               // refused: for the error action
    std::optional<NetError> error;  // refused: kept as Error()

    static Reply Accepted(Payload payload) { return Reply{true, std::move(payload), 0, std::nullopt}; }
    static Reply Refused(int32_t code, std::optional<NetError> error = std::nullopt) {
      return Reply{false, Payload{}, code, std::move(error)};
    }
  };
  // Reads an answer (after the cipher); throws when it is not the service's record.
  using Parse = std::function<Reply(const std::string& answer)>;

  WebRequest(WebPost post, std::shared_ptr<const ICryption> cryption, ServiceFailures failures, Parse parse,
             DoneAction done, ErrorAction error);
  ~WebRequest();  // a request given up must not keep its connection busy
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts the web request and the time-out (seconds of polled frame time); a second call does nothing.
  void Send(float timeout);
  void Update(float deltaTime);
  // Gives the request up: no action runs, and both stay held.
  void Cancel();

  bool Remove() const { return _remove; }
  const std::optional<NetError>& Error() const { return _error; }
  // The request failed in a way that leaves the service's outcome unknown: it timed out, the
  // connection broke, or the answer could not be read. An HTTP error status or a refusal is an answer.
  bool AnswerLost() const { return _lost; }
  // The done action is still held: the request timed out or was cancelled, or has not ended.
  bool HoldsDone() const { return static_cast<bool>(_done); }
  const eng::Http::RequestPtr& webRequest() const { return _request; }

 private:
  void Fail(const std::string& logPrefix, bool lost);              // no usable answer
  void HandleAnswer();                                             // the web request is done
  void Handle(const std::optional<std::string>& text, bool lost);  // its answer after the cipher, or none
  void End();  // marks finished, releases the web request, drops both actions

  WebPost _post;
  std::shared_ptr<const ICryption> _cryption;
  ServiceFailures _failures;
  Parse _parse;
  DoneAction _done;
  ErrorAction _errorAction;
  eng::Http::RequestPtr _request;
  std::optional<NetError> _error;
  bool _remove = false;
  bool _send = false;
  bool _lost = false;
  float _timeout = 0.0f;
  int64_t _number = -1;  // in a recorded or replayed session (AnswerJournal)
};
