#pragma once
// The engine's HTTP client: GET and POST with headers, body and time-out, progressed by one
// process-wide libcurl multi handle. Nothing here blocks: Get/Post only queue a transfer, and
// Http::Poll() (run once per frame by Scene::Step, step 3) moves every transfer on by what the
// sockets allow and then returns. Game code keeps the Request handle and reads its state.
//
// A request ends in exactly one of these ways, after which done() is true and nothing changes again:
//   answered     status() is the HTTP status; httpError() when it is 400 or more; text() is the body
//   no answer    networkError(): refused, reset, DNS, TLS failure, time-out (timedOut()), a body over
//                the size limit, a scheme other than http/https, or Cancel() (cancelled())
// error() is curl's text for a network error, "HTTP <status>" for an HTTP error, "" otherwise.
//
// Trust: the system CA bundle is loaded once into one certificate store that every TLS connection
// shares (Debian's bundle parsed per connection costs ~28 ms of a frame), plus an optional extra CA
// file (tests use a CA they generate). Connections are kept alive and reused per host; at most
// Options::maxHostConnections run per host at a time, further transfers wait their turn.
// Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Http {
  struct Client;  // the process-wide multi handle and the transfers in flight (Http.cpp)

 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  struct Options {
    bool systemCas = true;                // trust /etc/ssl/certs/ca-certificates.crt
    std::string extraCaFile;              // PEM file of further CAs to trust ("" = none)
    long maxHostConnections = 6;          // per host; without a cap many concurrent requests time out
    size_t maxResponseBytes = 16u << 20;  // a longer body ends the request as a network error
  };

  class Request {
   public:
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool done() const { return done_; }
    bool httpError() const { return done_ && status_ >= 400; }
    bool networkError() const { return done_ && curlCode_ != 0; }
    bool timedOut() const { return curlCode_ == 28; }  // CURLE_OPERATION_TIMEDOUT
    bool cancelled() const { return cancelled_; }
    long status() const { return status_; }  // 0 until answered
    int curlCode() const { return curlCode_; }
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

    // Stops the transfer at once (its connection is closed); the request is then done with a
    // network error "cancelled". Harmless on a finished request.
    void Cancel();

   private:
    friend class Http;
    friend struct Client;
    struct Impl;
    Request() = default;

    std::string url_, method_, body_, text_, error_;
    Headers headers_;
    double timeoutSeconds_ = 0;
    long status_ = 0;
    int curlCode_ = 0;
    bool done_ = false, cancelled_ = false;
    std::unique_ptr<Impl> impl_;  // the curl side while in flight
  };
  using RequestPtr = std::shared_ptr<Request>;

  // Queue a transfer. timeoutSeconds > 0 bounds the whole transfer (waiting for a connection slot
  // included); 0 means no limit. A POST without a Content-Type header is sent as
  // application/octet-stream. The body is copied into the request.
  static RequestPtr Get(const std::string& url, const Headers& headers = {}, double timeoutSeconds = 0);
  static RequestPtr Post(const std::string& url, const Headers& headers, std::string body, double timeoutSeconds = 0);

  // Progresses every transfer without waiting and finishes those that ended. Returns at once when
  // nothing is in flight.
  static void Poll();
  static size_t InFlight();

  // Replaces the options and loads the trust store for connections made from now on (call it at
  // start-up: loading the system bundle takes some milliseconds once; without a call the store is
  // loaded by the first TLS request). Returns false (the previous trust stays) when the extra CA
  // file cannot be read.
  static bool Configure(const Options& options);
  static const Options& options();

  // Answers between frames, for runs that must be decided by their seed and inputs alone (the
  // simulator, replays). While on, Poll() leaves every transfer as it is and Settle() is the only
  // way one ends: it runs the transfers in flight to their end one at a time, in the order they were
  // started. A request made in a frame is then answered before the next frame, whatever the machine's
  // load or the order in which the server's threads ran. A transfer's own time-out counts real time,
  // so it is not applied; Settle gives up on a transfer after `mostSeconds` instead (logged).
  static void SetSettled(bool on);
  static bool settled();
  static void Settle(double mostSeconds = 60);

  // Cancels every transfer, closes every connection and restores the default options and live
  // answers (tests).
  static void Reset();

 private:
  static std::unique_ptr<Client>& Existing();
  static Client& Instance();
  static RequestPtr Start(std::string method, const std::string& url, const Headers& headers, std::string body,
                          double timeoutSeconds);
};

}  // namespace eng
