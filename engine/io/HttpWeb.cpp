// eng::Http in a browser page: every transfer is the browser's own request (emscripten_fetch, an
// XMLHttpRequest underneath), so TLS, trust and connection reuse are the browser's. Its callbacks run
// on the main thread between frames, which leaves Poll() nothing to do. The outcomes, their codes
// and texts are the ones the native client gives, so game code cannot tell the two apart. The
// browser reports every failure without an answer alike (status 0): one that took the whole
// time-out counts as a time-out, any other as a connection that could not be made.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/io/Http.h"
#include "common/Log.h"

namespace eng {

namespace {
// The native client's curl codes, so callers read the same values in both builds.
constexpr int kCouldntConnect = 7;  // CURLE_COULDNT_CONNECT
constexpr int kWriteError = 23;     // CURLE_WRITE_ERROR: the body was over the size limit
constexpr int kTimedOut = 28;       // CURLE_OPERATION_TIMEDOUT
constexpr int kAborted = 42;        // CURLE_ABORTED_BY_CALLBACK: cancelled
constexpr int kUnsupported = 1;     // CURLE_UNSUPPORTED_PROTOCOL
constexpr int kFailedInit = 2;      // CURLE_FAILED_INIT

bool HasHeader(const Http::Headers& headers, const char* name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return strcasecmp(h.first.c_str(), name) == 0; });
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  return strncasecmp(s.c_str(), prefix, std::strlen(prefix)) == 0;
}
}  // namespace

struct Http::Request::Impl {
  emscripten_fetch_t* fetch = nullptr;
  std::vector<std::string> headerText;  // name, value, ... (the fetch copies them at its start)
  size_t limit = 0;
  double startedMs = 0;
  bool closing = false;  // Cancel() or the client's end: the error callback that follows is ours
};

struct Http::Client {
  Http::Options options;
  std::vector<Http::RequestPtr> inFlight;
  bool settled = false;

  ~Client() { CancelAll(); }

  void CancelAll() {
    auto all = std::move(inFlight);
    inFlight.clear();
    for (auto& r : all) Close(*r, true);
  }

  // Ends a request in flight: cancel, or the fetch's own end (its callbacks).
  static void Close(Http::Request& r, bool cancel) {
    if (!r.impl_) return;
    emscripten_fetch_t* fetch = r.impl_->fetch;
    r.impl_->closing = true;
    r.impl_->fetch = nullptr;
    if (cancel) Outcome(r, kAborted, 0, "cancelled");
    if (fetch) emscripten_fetch_close(fetch);  // on an open fetch this calls the error callback: closing
    r.impl_.reset();
  }

  static void Outcome(Http::Request& r, int code, long status, const std::string& error) {
    if (r.done_) return;
    r.done_ = true;
    r.curlCode_ = code;
    r.status_ = code == 0 ? status : 0;
    r.cancelled_ = code == kAborted;
    r.error_ = error;
    if (code != 0) r.text_.clear();
  }

  // The request a callback is about, taken out of the list of those in flight (nullptr when it is
  // not there any more: cancelled, or the client was reset).
  Http::RequestPtr Take(emscripten_fetch_t* fetch) {
    auto it = std::find_if(inFlight.begin(), inFlight.end(),
                           [fetch](const auto& p) { return p->impl_ && p->impl_->fetch == fetch; });
    if (it == inFlight.end()) return nullptr;
    Http::RequestPtr r = *it;
    inFlight.erase(it);
    return r;
  }

  static void Ended(emscripten_fetch_t* fetch) {
    auto& c = Existing();
    Http::RequestPtr r = c ? c->Take(fetch) : nullptr;
    if (!r) {
      // A request still starting (the browser refused it inside emscripten_fetch) is finished by
      // Start; one being closed needs nothing.
      auto* starting = static_cast<Http::Request*>(fetch->userData);
      if (starting && starting->impl_ && !starting->impl_->closing && !starting->impl_->fetch) {
        Settle(*starting, fetch);
        starting->impl_->closing = true;  // Start closes the fetch
      }
      return;
    }
    Settle(*r, fetch);
    Close(*r, false);
  }

  // What the fetch's end means for the request.
  static void Settle(Http::Request& r, emscripten_fetch_t* fetch) {
    const long status = fetch->status;
    const auto bytes = static_cast<size_t>(fetch->numBytes);
    if (status >= 100 && status < 600) {
      if (bytes > r.impl_->limit) {
        Outcome(r, kWriteError, 0, "response body larger than " + std::to_string(r.impl_->limit) + " bytes");
        return;
      }
      r.text_.assign(fetch->data ? fetch->data : "", fetch->data ? bytes : 0);
      Outcome(r, 0, status, status >= 400 ? "HTTP " + std::to_string(status) : "");
      return;
    }
    const double elapsedMs = emscripten_get_now() - r.impl_->startedMs;
    if (r.timeoutSeconds_ > 0 && elapsedMs + 1 >= r.timeoutSeconds_ * 1000.0) {
      char text[96];
      std::snprintf(text, sizeof text, "Operation timed out after %ld milliseconds with 0 bytes received",
                    static_cast<long>(elapsedMs));
      Outcome(r, kTimedOut, 0, text);
      return;
    }
    Outcome(r, kCouldntConnect, 0, "Couldn't connect to server");
  }
};

std::unique_ptr<Http::Client>& Http::Existing() {
  static std::unique_ptr<Client> client;
  return client;
}

Http::Client& Http::Instance() {
  auto& c = Existing();
  if (!c) c = std::make_unique<Client>();
  return *c;
}

Http::Request::~Request() = default;

void Http::Request::Cancel() {
  if (done_ || !impl_) return;
  auto& client = *Existing();
  auto it =
      std::find_if(client.inFlight.begin(), client.inFlight.end(), [this](const auto& p) { return p.get() == this; });
  RequestPtr keep;  // the request may be the last owner of itself
  if (it != client.inFlight.end()) {
    keep = *it;
    client.inFlight.erase(it);
  }
  Client::Close(*this, true);
}

Http::RequestPtr Http::Start(std::string method, const std::string& url, const Http::Headers& headers, std::string body,
                             double timeoutSeconds) {
  Client& client = Instance();
  Http::RequestPtr r(new Http::Request());
  r->url_ = url;
  r->method_ = std::move(method);
  r->body_ = std::move(body);
  r->headers_ = headers;
  r->timeoutSeconds_ = timeoutSeconds;
  r->impl_ = std::make_unique<Http::Request::Impl>();
  auto& impl = *r->impl_;
  impl.limit = client.options.maxResponseBytes;
  impl.startedMs = emscripten_get_now();
  // The page's own address is the base of a relative one; an address of another scheme never loads.
  if (url.find("://") != std::string::npos && !StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    Client::Outcome(*r, kUnsupported, 0, "Protocol not supported or disabled in libcurl");
    r->impl_.reset();
    return r;
  }

  for (const auto& [name, value] : headers) {
    impl.headerText.push_back(name);
    impl.headerText.push_back(value);
  }
  if (r->method_ == "POST" && !HasHeader(headers, "Content-Type")) {
    impl.headerText.push_back("Content-Type");
    impl.headerText.push_back("application/octet-stream");
  }
  std::vector<const char*> headerPtrs;
  for (const auto& h : impl.headerText) headerPtrs.push_back(h.c_str());
  headerPtrs.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", r->method_.c_str());
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = headerPtrs.data();
  if (r->method_ == "POST") {
    attr.requestData = r->body_.data();
    attr.requestDataSize = r->body_.size();
  }
  if (timeoutSeconds > 0) attr.timeoutMSecs = std::max(1UL, static_cast<unsigned long>(timeoutSeconds * 1000.0 + 0.5));
  attr.userData = r.get();
  attr.onsuccess = &Client::Ended;
  attr.onerror = &Client::Ended;

  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (!fetch) {
    Client::Outcome(*r, kFailedInit, 0, "Failed initialization");
    r->impl_.reset();
    return r;
  }
  if (r->impl_->closing) {  // it ended inside emscripten_fetch: Ended has set its outcome
    r->impl_->fetch = nullptr;
    emscripten_fetch_close(fetch);
    r->impl_.reset();
    return r;
  }
  r->impl_->fetch = fetch;
  client.inFlight.push_back(r);
  return r;
}

Http::RequestPtr Http::Get(const std::string& url, const Headers& headers, double timeoutSeconds) {
  return Start("GET", url, headers, {}, timeoutSeconds);
}

Http::RequestPtr Http::Post(const std::string& url, const Headers& headers, std::string body, double timeoutSeconds) {
  return Start("POST", url, headers, std::move(body), timeoutSeconds);
}

void Http::Poll() {}  // the browser calls back between frames

// A page cannot wait for an answer inside a frame: settled runs (the simulator, replays) do not run
// in a page, and their transfers run live here.
void Http::SetSettled(bool on) {
  Client& c = Instance();
  if (c.settled == on) return;
  c.CancelAll();
  c.settled = on;
}

bool Http::settled() {
  const auto& c = Existing();
  return c && c->settled;
}

void Http::Settle(double) {
  if (settled()) Log::Error("HTTP: a page cannot wait for answers between frames");
}

size_t Http::InFlight() {
  const auto& c = Existing();
  return c ? c->inFlight.size() : 0;
}

bool Http::Configure(const Options& options) {
  Instance().options = options;  // the CA options do not apply: the browser decides on trust
  return true;
}

const Http::Options& Http::options() { return Instance().options; }

void Http::Reset() { Existing().reset(); }

}  // namespace eng
#endif
