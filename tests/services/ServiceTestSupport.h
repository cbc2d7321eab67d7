#pragma once
// Shared by the services tests: a scriptable loopback server that records what reaches it, and
// frame stepping that gives loopback HTTP real time to answer.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/io/Http.h"

namespace services_test {

struct Seen {
  std::string method, path, body;
  httplib::Headers headers;
  std::string Header(const std::string& k) const {
    auto it = headers.find(k);
    return it == headers.end() ? std::string() : it->second;
  }
  bool HasHeader(const std::string& k) const { return headers.count(k) > 0; }
};

// Answers every request with the handler; a handler may hold the request until Release().
class ScriptServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  ScriptServer() {
    svr_.set_tcp_nodelay(true);
    svr_.set_keep_alive_timeout(1);
    auto any = [this](const httplib::Request& req, httplib::Response& res) {
      Handler h;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back({req.method, req.path, req.body, req.headers});
        h = handler_;
      }
      if (h) h(req, res);
    };
    svr_.Get(".*", any);
    svr_.Post(".*", any);
    port_ = svr_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
    while (!svr_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptServer() {
    Release();
    eng::Http::Reset();
    svr_.stop();
    thread_.join();
  }

  void SetHandler(Handler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(h);
  }
  // A handler that holds the request until Release() (or the server stops).
  Handler Holding() {
    return [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(holdMutex_);
      holdCv_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
      res.status = 503;
    };
  }
  void Release() {
    std::lock_guard<std::mutex> lock(holdMutex_);
    released_ = true;
    holdCv_.notify_all();
  }
  std::vector<Seen> seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_.size();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server svr_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
  Handler handler_;
  std::mutex holdMutex_;
  std::condition_variable holdCv_;
  bool released_ = false;
};

// Steps frames of dt until pred holds, sleeping a little between frames so that loopback requests
// progress; false after maxFrames.
inline bool StepUntil(eng::Scene& scene, const std::function<bool()>& pred, int maxFrames = 3000,
                      float dt = 1.f / 60.f) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    scene.Step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

// Steps until every request in flight in the HTTP client is done.
inline bool StepUntilIdle(eng::Scene& scene, int maxFrames = 3000) {
  return StepUntil(
      scene, [] { return eng::Http::InFlight() == 0; }, maxFrames);
}

}  // namespace services_test
