#pragma once
// The stand-ins for everything outside the game, in one embeddable server: the game server, the
// real-name and risk service, the version document with its table-update package, and the IP lookup.
// Listens on 127.0.0.1 only (plain HTTP, or HTTPS with a given certificate), keeps its state in
// SQLite in the data folder, and can inject failures per message id. The farm-services program runs
// one; the game or a test can run one in-process on a free port:
//
//   standins::ServicesOptions o;  o.dataDir = dir;  o.TakeKeysFromDeploy();
//   standins::FarmServices services(o);
//   if (!services.Start(&error)) ...;   // services.GameServerUrl() etc. are now valid
//
// Paths (see standins/README.md for the bodies):
//   POST /game/<id>, POST /game/ (id in header "url")     game server
//   POST /api/open/{realNameAuth/v2,queryRealName/v2,loginReport,riskControl}
//   GET  /version.json   GET /tables/update   GET /ip   GET / (alive check)
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "standins/Fault.h"
#include "standins/ServicesOptions.h"

namespace httplib {
class Server;
}

namespace standins {

class GameServer;
class RealNameService;
class Store;

class FarmServices {
 public:
  // Each open connection is served by one worker. ServicesOptions::workers stand ready; while all are
  // busy more start, up to ServicesOptions::mostWorkers at once (the rest wait their turn).
  // A keep-alive connection is closed after kKeepAliveRequests requests or kKeepAliveSeconds idle,
  // and a request that has not fully arrived kRequestDeadlineMs after its first byte ends its
  // connection (plain HTTP), so a client that sends slowly holds only its own worker, and not for long.
  static constexpr int kSpareWorkerIdleMs = 5000;  // an extra worker ends after this long without work
  static constexpr int kKeepAliveRequests = 10;
  static constexpr int kKeepAliveSeconds = 2;
  static constexpr int kRequestDeadlineMs = 2000;
  static constexpr int kListenQueue = 256;  // connections waiting to be accepted

  explicit FarmServices(ServicesOptions options);
  ~FarmServices();  // stops
  FarmServices(const FarmServices&) = delete;
  FarmServices& operator=(const FarmServices&) = delete;

  // Opens the store, builds the version document and the package, binds and starts serving.
  // False (with *error saying why) when anything is missing or wrong; nothing is left running.
  bool Start(std::string* error = nullptr);
  // Stops serving (requests held by a time-out fault are released first). Idempotent.
  void Stop();
  bool running() const { return thread_.joinable(); }

  int port() const { return port_; }
  std::string BaseUrl() const;  // "http(s)://127.0.0.1:<port>"
  std::string GameServerUrl() const { return BaseUrl() + "/game/"; }
  std::string RealNameUrl() const { return BaseUrl() + "/"; }
  std::string VersionUrl() const { return BaseUrl() + "/version.json"; }
  std::string IpLookupUrl() const { return BaseUrl() + "/ip"; }
  std::string PackageUrl() const { return BaseUrl() + "/tables/update"; }

  // Failures can also be changed while serving.
  void SetFault(const std::string& id, const Fault& fault);
  void ClearFaults();

  Store& store() { return *store_; }  // for tests that look at what the services recorded
  const ServicesOptions& options() const { return options_; }

 private:
  bool Open(std::string* error);
  std::optional<Fault> TakeFault(const std::string& id);
  // Applies a fault before handling: waits (delay, time-out) or answers itself. Returns true when the
  // request was answered here; *refuse is set for a refusal the service answers in its own form, and
  // *loseMs (otherwise -1) for an answer to be lost after handling (see Lose).
  bool Inject(const std::string& id, void* response, bool* refuse, int* loseMs);
  // After the request was handled: holds ms and replaces the answer by a 504, so the client never
  // hears what the service did.
  void Lose(void* response, int ms);
  void Hold(int ms);
  void Routes();
  void Cors(httplib::Server& s);
  bool AllowsOrigin(const std::string& origin) const;
  void Access(const std::string& line) const;

  ServicesOptions options_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<GameServer> game_;
  std::unique_ptr<RealNameService> realName_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  int listenSocket_ = -1;  // the server's socket, seen while binding
  std::string versionDoc_, package_;

  std::mutex faultMutex_;
  std::map<std::string, Fault> faults_;
  std::mutex holdMutex_;
  std::condition_variable holdCv_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex logMutex_;
};

}  // namespace standins
