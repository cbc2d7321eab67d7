// The stand-ins with many clients at once: a burst of connects is taken without the client's connect
// retry, and clients that keep their connections busy do not shut a newcomer out.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

#include "tests/standins/ServicesFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using standins::FarmServices;

double MillisecondsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

class ManyClientsTest : public testing_support::ServicesFixture {
 protected:
  httplib::Client NewClient(time_t timeoutSeconds) const {
    httplib::Client c("127.0.0.1", port_);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    c.set_connection_timeout(timeoutSeconds);
    c.set_read_timeout(timeoutSeconds);
    return c;
  }
  void SetUp() override {
    ServicesFixture::SetUp();
    Start();
    port_ = services().port();
  }
  int port_ = 0;
};

TEST_F(ManyClientsTest, ABurstOfConnectsIsAnsweredWithoutConnectRetries) {
  // A connect the server's queue has no room for is retried by the client's system after a second
  // at the earliest, so every answer well under a second means none was turned away.
  constexpr int kClients = 128;
  std::latch go(kClients);
  std::vector<double> ms(kClients, -1);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      auto c = NewClient(10);
      go.arrive_and_wait();
      const auto t0 = Clock::now();
      const auto r = c.Get("/");
      if (r && r->status == 200) ms[i] = MillisecondsSince(t0);
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(std::count(ms.begin(), ms.end(), -1), 0) << "clients without an answer";
  EXPECT_LT(*std::max_element(ms.begin(), ms.end()), 900) << "the slowest answer, in ms";
}

TEST_F(ManyClientsTest, ANewClientIsAnsweredWhileOthersKeepTheirConnectionsBusy) {
  struct Case {
    const char* name;
    int busy;           // clients asking every 100 ms over their keep-alive connections
    double newcomerMs;  // the longest the new client may wait for its answer
  } cases[] = {
      // Each holds a worker: there must be one left for the new client.
      {"fewer busy clients than workers", 100, 1000},
      // Every worker is taken: connections end after a few requests, so the new client gets a turn.
      {"more busy clients than workers", FarmServices::kWorkers + 20, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};  // busy clients that had at least one answer
    std::vector<std::thread> busy;
    for (int i = 0; i < c.busy; ++i) {
      busy.emplace_back([&] {
        auto client = NewClient(5);
        bool counted = false;
        while (!stop) {
          const auto r = client.Get("/");
          if (r && r->status == 200 && !counted) {
            counted = true;
            ++answered;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      });
    }
    const auto until = Clock::now() + std::chrono::seconds(8);
    while (answered < c.busy && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(answered, c.busy) << "busy clients answered at least once";

    auto newcomer = NewClient(8);
    const auto t0 = Clock::now();
    const auto r = newcomer.Get("/");
    const double waited = MillisecondsSince(t0);
    EXPECT_TRUE(r && r->status == 200) << "the new client was not answered";
    EXPECT_LT(waited, c.newcomerMs) << "the new client's wait, in ms";

    stop = true;
    for (auto& t : busy) t.join();
  }
}

}  // namespace
