#pragma once
// One game-server request: the web request, the cipher that was current when it was made (its answer
// is read with that cipher), and the success and error handlers. NetWork polls it once per frame.
//
// It ends in one of four ways, after which Remove() is true and nothing changes again:
//   answered "success"    the success handler gets the envelope's msg
//   answered otherwise    Error() is the server's NetError (msg parsed), the error handler runs
//   no usable answer      HTTP or network error, or an answer that does not decrypt or parse:
//                         Error() is { 1000, localised "net_error", 1 }, the error handler runs
//   timed out             as above, after Send's time-out of polled frame time; the handlers stay
//                         held, which is how NetWork tells it apart from an answer
//   cancelled             no handler runs; the handlers stay held
// Handling an answer drops both handlers.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Http.h"
#include "foundation/ICryption.h"
#include "foundation/JsonRecord.h"
#include "services/NetError.h"
#include "services/PolledWebRequest.h"

// A pending request as callers see it.
class IRequest {
 public:
  virtual ~IRequest() = default;
  virtual void Cancel() = 0;
};

class Request : public IRequest, public PolledWebRequest {
 public:
  using CallbackHandler = std::function<void(const std::string&)>;
  using ErrorHandler = std::function<void()>;

  // The envelope of every answer (after decryption).
  struct Response {
    std::string status;
    std::string msg;
  };

  // The web request (a POST) is described here and begins with Send. engineTimeout bounds the transfer inside
  // the HTTP client (seconds; 0 = none).
  Request(std::string url, eng::Http::Headers headers, std::string body, double engineTimeout,
          std::shared_ptr<const ICryption> cryption, CallbackHandler callbackHandler, ErrorHandler errorHandler);

  void Update(float deltaTime);
  void Cancel() override { PolledWebRequest::Cancel(); }

  void SetCallbackHandler(CallbackHandler handler) { _callbackHandler = std::move(handler); }
  void SetErrorHandler(ErrorHandler handler) { _errorHandler = std::move(handler); }
  // The success handler still held (empty once an answer was handled).
  const CallbackHandler& callBackHandler() const { return _callbackHandler; }

  // The localised "net_error" text (the key itself before the localisation is loaded).
  static std::string NetErrorText();

  // An answer body read with the request's cipher. Throws when it does not decrypt or is not the
  // envelope.
  static Response ReadAnswer(const ICryption& cryption, const std::string& text);
  // The server's refusal carried in the msg of an envelope that is not "success". Details that
  // cannot be read still make a refusal: { 1000, msg, 1 }.
  static NetError ReadRefusal(const std::string& msg);

 private:
  void Fail();          // no usable answer: NetError 1000 and the error handler
  void HandleAnswer();  // the web request is done
  void Finish();        // marks finished, releases the web request, drops both handlers

  std::shared_ptr<const ICryption> _cryption;
  CallbackHandler _callbackHandler;
  ErrorHandler _errorHandler;
};
JSON_RECORD(Request::Response, status, msg)
