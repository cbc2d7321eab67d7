// The stand-ins with many clients at once: a burst of connects is taken without the client's connect
// retry, and clients that keep their connections busy or send their requests slowly do not shut a
// newcomer out; one game's services start only a handful of workers.
#include <dirent.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "tests/standins/ServicesFixture.h"
#include "tests/standins/Tricklers.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using standins::FarmServices;
using standins::ServicesOptions;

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
    options.workers = ServicesOptions::kLoadTestWorkers;  // as farm-services runs for a load test
    Start();
    port_ = services().port();
  }
  int port_ = 0;
};

// Threads of this process now.
int Threads() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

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
    int mostWorkers;
    int busy;           // clients asking every 100 ms over their keep-alive connections
    double newcomerMs;  // the longest the new client may wait for its answer
  } cases[] = {
      // Each holds a worker: there must be one left for the new client.
      {"fewer busy clients than workers", 512, 100, 1000},
      // Every worker is taken: connections end after a few requests, so the new client gets a turn.
      {"more busy clients than the most workers", 16, 36, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options.mostWorkers = c.mostWorkers;
    Restart();
    port_ = services().port();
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

TEST_F(ManyClientsTest, ClientsThatTrickleTheirRequestsHoldOnlyTheirOwnConnections) {
  // More slow connections than workers stand ready: each takes a worker of its own, for a while.
  constexpr int kSlow = 200;
  testing_support::Tricklers slow(port_, kSlow, std::chrono::milliseconds(250));
  ASSERT_FALSE(slow.failed());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  auto newcomer = NewClient(8);
  const auto t0 = Clock::now();
  const auto r = newcomer.Get("/");
  const double waited = MillisecondsSince(t0);
  EXPECT_TRUE(r && r->status == 200) << "the new client was not answered";
  EXPECT_LT(waited, 1000) << "the new client's wait behind slow connections, in ms";

  // A request that is still arriving at its deadline ends its connection, though every line came
  // well within the per-read time-out.
  const auto until = Clock::now() + std::chrono::milliseconds(FarmServices::kRequestDeadlineMs + 3000);
  int ended = 0;
  while ((ended = slow.Ended()) < kSlow && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ended, kSlow) << "slow connections the server ended";
}

TEST(OneGameServicesTest, StartAHandfulOfWorkers) {
  testing_support::TempDir dir;
  ServicesOptions o;
  o.dataDir = dir.File("services");
  o.networkKey = "5c3e9a1f7b2d4e60";
  o.appSecret = "test-secret-0123";
  const int before = Threads();
  FarmServices services(o);
  std::string error;
  ASSERT_TRUE(services.Start(&error)) << error;
  // The workers start with serving: once a request is answered they are all there.
  httplib::Client client("127.0.0.1", services.port());
  const auto r = client.Get("/");
  ASSERT_TRUE(r && r->status == 200);
  // The workers that stand ready and the thread that accepts (the load test's pool was 160), with room
  // for a thread an earlier test of this process may still be ending.
  EXPECT_LE(Threads() - before, ServicesOptions::kOneGameWorkers + 4);
}

}  // namespace
