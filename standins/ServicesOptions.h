#pragma once
// Everything one run of the stand-in services needs: where it listens and keeps its state, the keys it
// shares with the game, what the version document and the other answers say, the risk rule and the
// failures to inject. The command line (CommandLine) and an embedding game fill it in.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "standins/Fault.h"

namespace standins {

struct ServicesOptions {
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Where. The services always listen on 127.0.0.1 only; port 0 picks a free port.
  int port = 0;
  std::string dataDir;            // holds farm-services.db (created when missing); required
  std::string certFile, keyFile;  // both given: HTTPS with this certificate; else plain HTTP
  std::string pageDir;            // the browser page's files, served beside the services ("" = none)
  // Workers that stand ready for connections; more start while they are all busy. A handful serve one
  // game; the farm-services program keeps kLoadTestWorkers ready for many players at once.
  static constexpr int kOneGameWorkers = 4;
  static constexpr int kLoadTestWorkers = 160;
  int workers = kOneGameWorkers;
  int mostWorkers = 512;  // connections served at once; more wait their turn

  // Shared secrets (from the deployment settings, never from the command line, never logged).
  std::string networkKey;  // the game's network key: login messages, version secret, tables
  std::string appSecret;   // the real-name service's signing secret

  // Version document and table-update package.
  int version = 1;
  int updateType = 1;  // 1 tables, 2 application package
  int audit = 0;       // 1 = the game should run in audit mode
  int checkIds = 0;    // 1 = the real-name gate may apply
  std::vector<std::string> regionNames;
  std::string tablesDir;   // *.json / *.txt files that make up the package ("" = empty package)
  std::string packageUrl;  // UpdateURL of an application package (update type 2)
  // The table package named relative to the version document ("tables/update"), so it follows the
  // document wherever it is served from: behind a page's own origin or a path prefix. Always so
  // while the services serve the page (pageDir).
  bool relativeUrls = false;

  // Page origins ("https://farm.example") whose scripts may call the services across origins: they
  // get the preflight's answer and Access-Control-Allow-Origin. Others get neither.
  std::vector<std::string> allowOrigins;

  // IP lookup answer.
  std::string ipStatus = "success", ipCountry = "China", ipRegion = "Beijing";

  // Real-name service.
  int pendingQueries = 1;     // queries after which a pending (status 2) identity becomes final
  int timeWindowSeconds = 0;  // > 0: refuse requests whose time stamp is further from now
  // Risk: refuse when a parameter has one of these values (e.g. {"device_id", "bad-device"}).
  std::vector<std::pair<std::string, std::string>> riskRefuse;

  // Game server.
  int dailyAdCoinLimit = 50;           // ad coins a player earns from videos per local day
  bool withdrawSpendsAdCoins = false;  // false: the tier's ad coins are a threshold, not a price
  std::string withdrawTable;           // WithDraw table (JSON array) with the tiers' ad-coin thresholds;
                                       // "" = Config/WithDraw.json of the game's assets
  std::string withdrawVideoTable;      // WithDrawVideo table (daily benefits); "" = the game's
  std::string sevenDayTable;           // SevenGoalWithDrawItem table (seven-day event); "" = the game's

  // Failures to inject, by message id.
  std::map<std::string, Fault> faults;

  // "Now" of the services (identity ages, ad days, time window); the system clock by default.
  Clock now = [] { return std::chrono::system_clock::now(); };
  // One line per request (method, path, id, status, duration; never a body, key or token).
  std::function<void(const std::string&)> accessLog;

  // Fills networkKey and appSecret from eng::Deploy ("NetworkKey", "RealNameAppSecret").
  void TakeKeysFromDeploy();
};

}  // namespace standins
