// The native client (libcurl); a browser page uses HttpWeb.cpp.
#ifndef __EMSCRIPTEN__
#include "engine/io/Http.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

#include "common/Log.h"

namespace eng {

namespace {
constexpr const char* kSystemBundle = "/etc/ssl/certs/ca-certificates.crt";
}

struct Http::Request::Impl {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  size_t limit = 0;
  bool overflow = false;

  ~Impl() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

// The process-wide client: one multi handle (its connection cache is shared by all transfers), the
// shared trust store and the transfers in flight, which it owns until they end.
struct Http::Client {
  CURLM* multi = nullptr;
  X509_STORE* store = nullptr;  // built by Configure or the first TLS transfer; shared by every connection
  Http::Options options;
  std::vector<Http::RequestPtr> inFlight;
  bool settled = false;  // SetSettled: transfers wait for Settle, outside the multi handle

  Client() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, options.maxHostConnections);
  }
  ~Client() {
    CancelAll();
    curl_multi_cleanup(multi);
    DropStore();
  }

  void DropStore() {
    if (store) X509_STORE_free(store);
    store = nullptr;
  }

  void CancelAll() {
    auto requests = std::move(inFlight);
    inFlight.clear();
    for (auto& r : requests) Finish(*r, true);
  }

  // Loads the trust store once. A missing system bundle is reported and leaves only the extra CA.
  X509_STORE* Store() {
    if (store) return store;
    store = X509_STORE_new();
    if (options.systemCas && X509_STORE_load_file(store, kSystemBundle) != 1) {
      Log::Error(std::string("HTTP: cannot load the system CA bundle ") + kSystemBundle);
      ERR_clear_error();
    }
    if (!options.extraCaFile.empty() && X509_STORE_load_file(store, options.extraCaFile.c_str()) != 1) {
      Log::Error("HTTP: cannot load the CA file " + options.extraCaFile);
      ERR_clear_error();
    }
    return store;
  }

  static CURLcode InstallStore(CURL*, void* sslCtx, void* userData) {
    // set1 takes its own reference: the connection keeps the store even if the client rebuilds it.
    if (auto* s = static_cast<X509_STORE*>(userData)) SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslCtx), s);
    return CURLE_OK;
  }

  static size_t Write(char* data, size_t size, size_t count, void* userData) {
    auto* r = static_cast<Http::Request*>(userData);
    const size_t n = size * count;
    return AppendBody(*r, data, n) ? n : 0;  // 0 makes curl end the transfer with a write error
  }

  static bool AppendBody(Http::Request& r, const char* data, size_t n);

  // Ends a transfer: detaches the easy handle and records the outcome.
  void Finish(Http::Request& r, bool cancel, CURLcode code = CURLE_OK) {
    if (!r.impl_) return;
    long status = 0;
    if (!cancel) curl_easy_getinfo(r.impl_->easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, r.impl_->easy);
    SetOutcome(r, cancel, code, status);
  }

  static void SetOutcome(Http::Request& r, bool cancel, CURLcode code, long status);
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

namespace {
bool IsHttps(const std::string& url) {
  return url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://",
                                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool HasHeader(const Http::Headers& headers, const char* name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return strcasecmp(h.first.c_str(), name) == 0; });
}

}  // namespace

bool Http::Client::AppendBody(Http::Request& r, const char* data, size_t n) {
  if (r.text_.size() + n > r.impl_->limit) {
    r.impl_->overflow = true;
    return false;
  }
  r.text_.append(data, n);
  return true;
}

void Http::Client::SetOutcome(Http::Request& r, bool cancel, CURLcode code, long status) {
  r.done_ = true;
  if (cancel) {
    r.cancelled_ = true;
    r.curlCode_ = CURLE_ABORTED_BY_CALLBACK;
    r.error_ = "cancelled";
    r.text_.clear();
  } else if (r.impl_->overflow) {
    r.curlCode_ = CURLE_WRITE_ERROR;
    r.error_ = "response body larger than " + std::to_string(r.impl_->limit) + " bytes";
    r.text_.clear();
  } else if (code != CURLE_OK) {
    r.curlCode_ = code;
    r.error_ = r.impl_->errorBuffer[0] ? r.impl_->errorBuffer : curl_easy_strerror(code);
    r.text_.clear();
  } else {
    r.status_ = status;
    if (status >= 400) r.error_ = "HTTP " + std::to_string(status);
  }
  r.impl_.reset();
}

Http::Request::~Request() = default;

void Http::Request::Cancel() {
  if (done_ || !impl_) return;
  auto& client = *Existing();  // a request with an impl is in flight, so the client exists
  auto it =
      std::find_if(client.inFlight.begin(), client.inFlight.end(), [this](const auto& p) { return p.get() == this; });
  RequestPtr keep;  // the request may be the last owner of itself
  if (it != client.inFlight.end()) {
    keep = *it;
    client.inFlight.erase(it);
  }
  client.Finish(*this, true);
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
  impl.easy = curl_easy_init();
  CURL* e = impl.easy;

  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");  // an address from outside never reads files
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, impl.errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Client::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
  if (timeoutSeconds > 0 && !client.settled)
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds * 1000.0 + 0.5)));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 0L);

  for (const auto& [name, value] : headers) {
    // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    impl.headers = curl_slist_append(impl.headers, line.c_str());
  }
  if (r->method_ == "POST") {
    if (!HasHeader(headers, "Content-Type"))
      impl.headers = curl_slist_append(impl.headers, "Content-Type: application/octet-stream");
    impl.headers = curl_slist_append(impl.headers, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r->body_.data());  // not copied: the request keeps it
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->body_.size()));
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, impl.headers);

  if (IsHttps(url)) {
    // Our own shared store instead of curl's per-connection parse of the bundle.
    curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Client::InstallStore);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, client.Store());
  }

  if (client.settled) {  // added to the multi handle by Settle, one at a time
    client.inFlight.push_back(r);
    return r;
  }
  const CURLMcode added = curl_multi_add_handle(client.multi, e);
  if (added != CURLM_OK) {
    Client::SetOutcome(*r, false, CURLE_FAILED_INIT, 0);
    r->error_ = curl_multi_strerror(added);
    return r;
  }
  client.inFlight.push_back(r);
  return r;
}

Http::RequestPtr Http::Get(const std::string& url, const Headers& headers, double timeoutSeconds) {
  return Start("GET", url, headers, {}, timeoutSeconds);
}

Http::RequestPtr Http::Post(const std::string& url, const Headers& headers, std::string body, double timeoutSeconds) {
  return Start("POST", url, headers, std::move(body), timeoutSeconds);
}

void Http::Poll() {
  auto& c = Existing();
  if (!c || c->inFlight.empty() || c->settled) return;
  int running = 0;
  curl_multi_perform(c->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(c->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Request* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
    const CURLcode code = msg->data.result;  // read before the handle is removed
    auto it = std::find_if(c->inFlight.begin(), c->inFlight.end(), [raw](const auto& p) { return p.get() == raw; });
    if (it == c->inFlight.end()) continue;
    RequestPtr r = *it;
    c->inFlight.erase(it);
    c->Finish(*r, false, code);
  }
}

void Http::SetSettled(bool on) {
  Client& c = Instance();
  if (c.settled == on) return;
  c.CancelAll();  // a transfer belongs to the mode it was started in
  c.settled = on;
}

bool Http::settled() {
  const auto& c = Existing();
  return c && c->settled;
}

void Http::Settle(double mostSeconds) {
  auto& c = Existing();
  if (!c || !c->settled) return;
  const long limitMs = std::max(1L, static_cast<long>(mostSeconds * 1000.0));
  while (!c->inFlight.empty()) {
    RequestPtr r = c->inFlight.front();
    c->inFlight.erase(c->inFlight.begin());
    CURL* e = r->impl_->easy;
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limitMs);
    if (const CURLMcode added = curl_multi_add_handle(c->multi, e); added != CURLM_OK) {
      Client::SetOutcome(*r, false, CURLE_FAILED_INIT, 0);
      r->error_ = curl_multi_strerror(added);
      continue;
    }
    CURLcode code = CURLE_OK;
    for (bool ended = false; !ended;) {
      int running = 0;
      curl_multi_perform(c->multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(c->multi, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) {
          code = msg->data.result;
          ended = true;
        }
      if (!ended) curl_multi_poll(c->multi, nullptr, 0, 100, nullptr);
    }
    if (code == CURLE_OPERATION_TIMEDOUT)
      Log::Error("HTTP: no answer from " + r->url_ + " within " + std::to_string(limitMs) +
                 " ms (answers are waited for between frames)");
    c->Finish(*r, false, code);
  }
}

size_t Http::InFlight() {
  const auto& c = Existing();
  return c ? c->inFlight.size() : 0;
}

bool Http::Configure(const Options& options) {
  if (!options.extraCaFile.empty()) {
    if (FILE* f = std::fopen(options.extraCaFile.c_str(), "rb")) {
      std::fclose(f);
    } else {
      Log::Error("HTTP: cannot read the CA file " + options.extraCaFile);
      return false;
    }
  }
  Client& c = Instance();
  c.options = options;
  c.DropStore();
  c.Store();  // pay the one-time load of the bundle here, not in the frame of the first TLS request
  curl_multi_setopt(c.multi, CURLMOPT_MAX_HOST_CONNECTIONS, options.maxHostConnections);
  return true;
}

const Http::Options& Http::options() { return Instance().options; }

void Http::Reset() { Existing().reset(); }

}  // namespace eng
#endif
