// The HTTP client's per-frame poll with 20 requests in flight, and the stand-in game server's
// throughput on 4 keep-alive loopback connections.
#include <benchmark/benchmark.h>

#include "bench/BenchTempDir.h"
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <chrono>
#include <algorithm>
#include <string>
#include <vector>

#include "common/Deploy.h"
#include "engine/io/Http.h"
#include "standins/FarmServices.h"
#include "standins/WireCipher.h"

namespace {

// Data folders of the benchmarks' services, removed when the program ends.
struct BenchDirs {
  std::vector<std::string> dirs;
  ~BenchDirs() {
    for (const auto& d : dirs) std::filesystem::remove_all(d);
  }
  static std::string Make() {
    static BenchDirs all;
    all.dirs.push_back(MakeBenchDir("farm-bench"));
    return all.dirs.back();
  }
};

// One set of services per benchmark, on a free port, with the example keys of assets/deploy.json.
std::unique_ptr<standins::FarmServices> StartServices(const std::map<std::string, standins::Fault>& faults) {
  eng::Deploy::Load();
  standins::ServicesOptions o;
  o.dataDir = BenchDirs::Make();
  o.TakeKeysFromDeploy();
  o.faults = faults;
  auto s = std::make_unique<standins::FarmServices>(o);
  std::string error;
  if (s->Start(&error)) return s;
  std::fprintf(stderr, "services did not start: %s\n", error.c_str());
  return nullptr;
}

// Every request is held by the server: 20 transfers waiting for an answer (6 connected, the rest
// queued for a connection slot), which is the state a frame usually finds them in.
void BM_HttpPoll_20Waiting(benchmark::State& state) {
  auto services = StartServices({{"version", {standins::Fault::Kind::Timeout, 600000, -1}}});
  if (!services) return state.SkipWithError("services did not start");
  eng::Http::Reset();
  std::vector<eng::Http::RequestPtr> requests;
  for (int i = 0; i < 20; ++i) requests.push_back(eng::Http::Get(services->VersionUrl(), {}, 600));
  for (int i = 0; i < 20; ++i) eng::Http::Poll();  // connect
  for (auto _ : state) eng::Http::Poll();
  state.counters["in_flight"] = static_cast<double>(eng::Http::InFlight());
  eng::Http::Reset();
  services->Stop();
}
BENCHMARK(BM_HttpPoll_20Waiting)->Unit(benchmark::kMicrosecond);

// 20 requests kept in flight against answers that take 2 ms: a poll also finishes answered requests
// (and this loop issues their replacements, counted in the time).
void BM_HttpPoll_20Answering(benchmark::State& state) {
  auto services = StartServices({{"version", {standins::Fault::Kind::Delay, 2, -1}}});
  if (!services) return state.SkipWithError("services did not start");
  eng::Http::Reset();
  std::vector<eng::Http::RequestPtr> requests;
  for (int i = 0; i < 20; ++i) requests.push_back(eng::Http::Get(services->VersionUrl(), {}, 10));
  int64_t answered = 0, failed = 0;
  for (auto _ : state) {
    eng::Http::Poll();
    for (auto& r : requests) {
      if (!r->done()) continue;
      (r->status() == 200 ? answered : failed)++;
      r = eng::Http::Get(services->VersionUrl(), {}, 10);
    }
  }
  state.counters["answered"] = static_cast<double>(answered);
  state.counters["failed"] = static_cast<double>(failed);
  eng::Http::Reset();
  services->Stop();
  if (failed) state.SkipWithError("requests failed");
}
BENCHMARK(BM_HttpPoll_20Answering)->Unit(benchmark::kMicrosecond);

// The game server: "addadcount" encrypted under each player's login key, 4 threads with one
// keep-alive connection each; a bounded run of 5,000 requests per connection.
struct GameBench {
  std::unique_ptr<standins::FarmServices> services;
  std::atomic<int64_t> errors{0};
  static GameBench& Get() {
    static GameBench b;
    return b;
  }

 private:
  GameBench() : services(StartServices({})) {}
};

void BM_GameServer_4Connections(benchmark::State& state) {
  auto& bench = GameBench::Get();
  if (!bench.services) return state.SkipWithError("services did not start");
  httplib::Client client("127.0.0.1", bench.services->port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const standins::WireCipher network(eng::Deploy::NetworkKey());
  const std::string connect =
      nlohmann::json{{"playerId", "bench-" + std::to_string(state.thread_index())}, {"gameId", "farm"}}.dump();
  auto login = client.Post("/game/connect", network.Encrypt(connect), "application/json;charset=utf-8");
  if (!login || login->status != 200) return state.SkipWithError("login failed");
  const auto env = nlohmann::json::parse(*network.Decrypt(login->body));
  const auto resp = nlohmann::json::parse(env["msg"].get<std::string>());
  const standins::WireCipher key(resp["signKey"].get<std::string>());
  const httplib::Headers headers = {{"token", resp["token"].get<std::string>()}};
  const std::string body = R"({"adType":1,"aAdInfo":{"a_networkFirmId":8,"a_adSourceId":"s","a_ecpm":"1.5"}})";
  int64_t errors = 0;
  for (auto _ : state) {
    auto r = client.Post("/game/addadcount", headers, key.Encrypt(body), "application/json;charset=utf-8");
    const auto plain = r && r->status == 200 ? key.Decrypt(r->body) : std::nullopt;
    if (!plain || plain->find(R"("status":"success")") == std::string::npos) ++errors;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["errors"] = static_cast<double>(errors);
  if (errors) state.SkipWithError("requests failed");
}
BENCHMARK(BM_GameServer_4Connections)->Threads(4)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A new TLS connection per request (the server closes after each answer): the time a frame's poll
// spends at most while a handshake runs, with the system CA bundle and a test CA trusted.
void BM_HttpsNewConnection(benchmark::State& state) {
  const std::string d = MakeBenchDir("farm-bench-tls");
  const std::string cert = d + "/cert.pem", key = d + "/key.pem";
  const std::string cmd =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout " +
      key + " -out " + cert + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return state.SkipWithError("openssl could not make a certificate");
  httplib::SSLServer svr(cert.c_str(), key.c_str());
  svr.set_tcp_nodelay(true);
  svr.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Connection", "close");
    res.set_content("ok", "text/plain");
  });
  const int port = svr.bind_to_any_port("127.0.0.1");
  std::thread t([&] { svr.listen_after_bind(); });
  while (!svr.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  eng::Http::Reset();
  eng::Http::Options o;
  o.extraCaFile = cert;
  eng::Http::Configure(o);  // system bundle + test CA, loaded once here
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";
  double worstPoll = 0, failed = 0;
  for (auto _ : state) {
    auto r = eng::Http::Get(url, {}, 5);
    while (!r->done()) {
      const auto t0 = std::chrono::steady_clock::now();
      eng::Http::Poll();
      worstPoll =
          std::max(worstPoll, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (r->status() != 200) ++failed;
  }
  state.counters["worst_poll_ms"] = worstPoll;
  state.counters["failed"] = failed;
  eng::Http::Reset();
  svr.stop();
  t.join();
  std::filesystem::remove_all(d);
}
BENCHMARK(BM_HttpsNewConnection)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
