// A fast-forwarded run against a server that answers late: frame time must not outrun the request.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "engine/render/Runner.h"

namespace {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

// Sends one GET at its start and counts the frame time that passes until the answer is in, as a
// request time-out counted in frames would.
struct LateFetch : eng::Component {
  std::string url;
  eng::Http::RequestPtr request;
  double steppedWhileOut = 0;  // frame seconds seen while the request was out
  double realWhileOut = 0;     // real seconds from the send to the first frame that saw the answer
  clock_type::time_point sent;
  bool answered = false;
  explicit LateFetch(std::string u) : url(std::move(u)) {}
  void Start() override {
    request = eng::Http::Get(url, {}, 10);
    sent = clock_type::now();
  }
  void Update(float dt) override {
    if (answered) return;
    if (!request->done()) {
      steppedWhileOut += dt;
      return;
    }
    answered = true;
    realWhileOut = std::chrono::duration<double>(clock_type::now() - sent).count();
  }
};

// A loopback server whose one route answers after 300 ms, for the life of the object.
struct LateServer {
  httplib::Server svr;
  int port = 0;
  std::thread serving;
  LateServer() {
    svr.Get("/late", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(300ms);
      res.set_content("late", "text/plain");
    });
    port = svr.bind_to_any_port("127.0.0.1");
    serving = std::thread([this] { svr.listen_after_bind(); });
    while (!svr.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LateServer() {
    eng::Http::Reset();  // our keep-alive connection first, so stop() is quick
    eng::Scene::SetCurrent(nullptr);
    svr.stop();
    serving.join();
  }
};

TEST(RunnerPacing, FastRunWaitsInRealTimeOnlyWhileARequestIsOut) {
  LateServer server;
  const int port = server.port;
  eng::Time::Reset();
  {
    eng::Scene scene("pacing");
    scene.MakeCurrent();
    auto* fetch =
        scene.CreateRoot("fetch")->AddComponent<LateFetch>("http://127.0.0.1:" + std::to_string(port) + "/late");
    eng::RunOptions o;
    o.mode = eng::RenderMode::Headless;
    o.fast = true;
    o.quitAfter = 20.0;  // stepped seconds: a fast run gets through what follows the answer at once
    const auto begin = clock_type::now();
    eng::Runner runner(o);
    EXPECT_EQ(runner.Run(), 0);
    const double realRun = std::chrono::duration<double>(clock_type::now() - begin).count();

    ASSERT_TRUE(fetch->answered) << "20 s of frame time passed before a 0.3 s answer";
    EXPECT_EQ(fetch->request->text(), "late");
    // While the request was out, frames took at least as long as they stepped (one frame of slack
    // for the frame that sent it).
    EXPECT_LE(fetch->steppedWhileOut, fetch->realWhileOut + 1 / 60.0 + 1e-3);
    EXPECT_GE(fetch->steppedWhileOut, 0.2);
    // After the answer the run went fast again: the remaining ~19.7 s took far less than that.
    EXPECT_LT(realRun, 5.0);
  }
}

}  // namespace
