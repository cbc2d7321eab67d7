// The stand-ins under many players at once: 128 clients, each with its own keep-alive connection,
// ask for the version document every 5 ms. Every request must be answered; the latency of each one
// (the first includes connecting) is reported as p50/p99/max. Also: new clients behind 200
// connections that send their requests a line at a time, and a binding among 25,000 players.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTempDir.h"
#include "common/Deploy.h"
#include "standins/FarmServices.h"
#include "standins/Store.h"
#include "tests/standins/Tricklers.h"

namespace {

// Starts one in-process server, then sets a crowd of client threads on it, one round per benchmark
// iteration. Each thread times its own requests and merges its results into a shared list when it
// is done. After the last round the server stops, the list is sorted once and the percentiles are
// read from it. A single lost request in any round marks the whole run as an error.
constexpr int kClients = 128;
constexpr int kRequestsPerClient = 40;
constexpr auto kPause = std::chrono::milliseconds(5);

// Nearest rank, without interpolation; the input must be ascending and p above 0. With 15360
// values (3 rounds of 128 x 40), p = 0.99 gives ceil(15206.4) - 1 = index 15206. An empty list
// gives 0.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto at = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(at, sorted.size() - 1)];
}

void BM_Services_128KeepAliveClients(benchmark::State& state) {
  eng::Deploy::Load();
  const std::string dir = MakeBenchDir("farm-bench-load");
  standins::ServicesOptions o;
  o.dataDir = dir;
  o.TakeKeysFromDeploy();
  o.workers = standins::ServicesOptions::kLoadTestWorkers;  // farm-services' own sizing
  auto services = std::make_unique<standins::FarmServices>(o);
  std::string error;
  if (!services->Start(&error)) {
    std::filesystem::remove_all(dir);
    return state.SkipWithError(("services did not start: " + error).c_str());
  }
  const int port = services->port();

  std::vector<double> latencies;  // ms, every request of every round
  std::mutex latenciesMutex;
  int64_t unanswered = 0;
  for (auto _ : state) {
    std::latch ready(kClients + 1);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&] {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        // Long enough that a starved client is measured, not dropped.
        client.set_connection_timeout(30);
        client.set_read_timeout(30);
        std::vector<double> mine;
        int64_t lost = 0;
        ready.arrive_and_wait();
        for (int i = 0; i < kRequestsPerClient; ++i) {
          const auto t0 = std::chrono::steady_clock::now();
          const auto r = client.Get("/version.json");
          const auto t1 = std::chrono::steady_clock::now();
          if (r && r->status == 200) {
            mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
          } else {
            ++lost;
          }
          std::this_thread::sleep_for(kPause);
        }
        std::lock_guard lock(latenciesMutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
        unanswered += lost;
      });
    }
    ready.arrive_and_wait();
    for (auto& t : clients) t.join();
  }
  services->Stop();
  services.reset();
  std::filesystem::remove_all(dir);

  std::sort(latencies.begin(), latencies.end());
  state.counters["clients"] = kClients;
  state.counters["answered"] = static_cast<double>(latencies.size());
  state.counters["unanswered"] = static_cast<double>(unanswered);
  state.counters["p50_ms"] = Percentile(latencies, 0.50);
  state.counters["p99_ms"] = Percentile(latencies, 0.99);
  state.counters["max_ms"] = latencies.empty() ? 0 : latencies.back();
  if (unanswered) state.SkipWithError("requests were not answered");
}
BENCHMARK(BM_Services_128KeepAliveClients)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

// 20 new clients one after another, each on a new connection, while 200 connections trickle their
// requests a header line a second at the services as farm-services runs them alone.
void BM_Services_NewClientBehind200SlowClients(benchmark::State& state) {
  eng::Deploy::Load();
  const std::string dir = MakeBenchDir("farm-bench-slow");
  standins::ServicesOptions o;
  o.dataDir = dir;
  o.TakeKeysFromDeploy();
  o.workers = standins::ServicesOptions::kLoadTestWorkers;
  auto services = std::make_unique<standins::FarmServices>(o);
  std::string error;
  if (!services->Start(&error)) {
    std::filesystem::remove_all(dir);
    return state.SkipWithError(("services did not start: " + error).c_str());
  }
  std::vector<double> waits;
  int64_t unanswered = 0;
  for (auto _ : state) {
    testing_support::Tricklers slow(services->port(), 200, std::chrono::seconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < 20; ++i) {
      httplib::Client client("127.0.0.1", services->port());
      client.set_connection_timeout(15);
      client.set_read_timeout(15);
      const auto t0 = std::chrono::steady_clock::now();
      const auto r = client.Get("/");
      if (r && r->status == 200) {
        waits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      } else {
        ++unanswered;
      }
    }
  }
  services.reset();
  std::filesystem::remove_all(dir);
  std::sort(waits.begin(), waits.end());
  state.counters["answered"] = static_cast<double>(waits.size());
  state.counters["unanswered"] = static_cast<double>(unanswered);
  state.counters["p50_ms"] = Percentile(waits, 0.50);
  state.counters["max_ms"] = waits.empty() ? 0 : waits.back();
}
BENCHMARK(BM_Services_NewClientBehind200SlowClients)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// One binding (the same ids again, which looks for another holder of the open id) among 25,000
// players.
void BM_Services_BindAt25kPlayers(benchmark::State& state) {
  const std::string dir = MakeBenchDir("farm-bench-bind");
  {
    standins::Store store(dir + "/farm-services.db");
    for (int i = 0; i < 25000; ++i) {
      const std::string id = "player-" + std::to_string(i);
      store.Login(id, "farm", "token-" + std::to_string(i), "0123456789abcdef", 0);
      // Some bound (binding them all would take minutes without the index).
      if (i % 100 == 7) store.Bind(id, "open-" + std::to_string(i), "user-" + std::to_string(i));
    }
    for (auto _ : state) benchmark::DoNotOptimize(store.Bind("player-7", "open-7", "user-7"));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Services_BindAt25kPlayers)->Iterations(2000)->Unit(benchmark::kMicrosecond);
