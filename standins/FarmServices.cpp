#include "standins/FarmServices.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sys/socket.h>
#include <vector>

#include "common/Resources.h"
#include "standins/DeadlineServer.h"
#include "standins/GameServer.h"
#include "standins/PageFiles.h"
#include "standins/RealNameService.h"
#include "standins/Store.h"
#include "standins/WireCipher.h"
#include "standins/SevenDayWithdrawals.h"
#include "standins/BenefitWithdrawals.h"
#include "standins/WithdrawTiers.h"
#include "standins/WorkerPool.h"

namespace standins {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Returns false in every case, so a check can report and leave in one statement; error may be
// null.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// One of the game's tables the server pays from: the given file, else the game's own asset.
template <class Rule>
bool ReadTable(const std::string& given, const char* asset, const char* what, Rule* out, std::string* error) {
  const std::string path = given.empty() ? eng::Resources::PathOf(asset) : given;
  const auto text = eng::Resources::ReadFile(path);
  if (!text) return Fail(error, std::string("cannot read the ") + what + " table " + path);
  // Rule has to offer a static Parse that throws on bad text. The assignment happens only after it
  // returns, so a failed read leaves out as it was.
  try {
    *out = Rule::Parse(*text);
  } catch (const std::exception& e) {
    return Fail(error, path + ": " + e.what());
  }
  return true;
}

// The table-update package: every *.json and *.txt file of the folder, by name, as the game stores
// them (TableName = file name without extension, TableValue = the file's text).
bool BuildPackage(const ServicesOptions& o, std::string* package, std::string* error) {
  // Without a tables folder the package is still built, with an empty TableList, so its route has
  // a document to send.
  Json list = Json::array();
  if (!o.tablesDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(o.tablesDir, ec)) return Fail(error, "tables folder " + o.tablesDir + " does not exist");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(o.tablesDir, ec)) {
      const auto ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".json" || ext == ".txt")) files.push_back(e.path());
    }
    // A directory is listed in no particular order; sorting gives the same list for the same
    // files.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      auto text = eng::Resources::ReadFile(f.string());
      if (!text) return Fail(error, "cannot read " + f.string());
      if (f.extension() == ".json") {
        // Exceptions are switched off here, so bad JSON comes back as a discarded value. Text
        // files skip this check and go in as they are.
        const auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_array())
          return Fail(error, f.string() + " is not a JSON array of records");
      }
      Json item;
      item["TableName"] = f.stem().string();
      item["TableValue"] = *text;
      list.push_back(item);
    }
  }
  Json doc;
  doc["TableList"] = list;
  // dump throws on a string that isn't valid UTF-8, which a text file can bring in.
  try {
    *package = WireCipher(o.networkKey).Encrypt(doc.dump());
  } catch (const nlohmann::json::exception&) {
    return Fail(error, "a table file is not UTF-8 text");
  }
  return true;
}

}  // namespace

FarmServices::FarmServices(ServicesOptions options) : options_(std::move(options)), faults_(options_.faults) {}

FarmServices::~FarmServices() { Stop(); }

// Uses the bound port, not the configured one: with port 0 the address makes sense only after a
// successful Start.
std::string FarmServices::BaseUrl() const {
  return std::string(options_.certFile.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(port_);
}

bool FarmServices::Start(std::string* error) {
  if (running()) return Fail(error, "already running");
  if (Open(error)) return true;
  // Nothing half-open stays behind: the store's lock and the socket are released.
  Stop();
  server_.reset();
  game_.reset();
  realName_.reset();
  store_.reset();
  port_ = 0;
  return false;
}

// Checks that change nothing come first, so wrong options or a bad table fail before a folder or
// database is created. It can return with some members already set; Start clears them.
bool FarmServices::Open(std::string* error) {
  if (options_.dataDir.empty()) return Fail(error, "no data folder given");
  if (!WireCipher(options_.networkKey).valid()) return Fail(error, "the network key must have 16, 24 or 32 characters");
  if (options_.appSecret.empty()) return Fail(error, "no real-name app secret");
  if (options_.certFile.empty() != options_.keyFile.empty())
    return Fail(error, "HTTPS needs both a certificate and a key");
  if (options_.port < 0 || options_.port > 65535) return Fail(error, "port out of range");

  Withdrawals withdrawals;
  if (!ReadTable(options_.withdrawTable, "Config/WithDraw.json", "withdrawal", &withdrawals.tiers, error) ||
      !ReadTable(options_.withdrawVideoTable, "Config/WithDrawVideo.json", "withdraw-video", &withdrawals.benefits,
                 error) ||
      !ReadTable(options_.sevenDayTable, "Config/SevenGoalWithDrawItem.json", "seven-day withdrawal",
                 &withdrawals.sevenDay, error))
    return false;
  if (!BuildPackage(options_, &package_, error)) return false;

  std::error_code ec;
  fs::create_directories(options_.dataDir, ec);
  if (ec) return Fail(error, "cannot create " + options_.dataDir + ": " + ec.message());
  try {
    store_ = std::make_unique<Store>(options_.dataDir + "/farm-services.db");
  } catch (const std::exception& e) {
    return Fail(error, e.what());
  }

  game_ = std::make_unique<GameServer>(*store_, options_, std::move(withdrawals));
  realName_ = std::make_unique<RealNameService>(*store_, options_);

  if (options_.certFile.empty()) {
    auto plain = std::make_unique<DeadlineServer>();
    plain->set_request_deadline(std::chrono::milliseconds(kRequestDeadlineMs));
    server_ = std::move(plain);
  } else {
    server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    // The constructor doesn't report a certificate or key that failed to load; is_valid does.
    if (!server_->is_valid()) return Fail(error, "cannot load the certificate " + options_.certFile + " or its key");
  }
  server_->set_tcp_nodelay(true);  // or every answer waits for a delayed ACK
  // The library's default also sets SO_REUSEPORT, which would let a second farm-services share (and
  // silently split) a port that is in use. Address reuse alone still allows a quick restart.
  listenSocket_ = -1;
  // The library calls this while it creates the socket, before binding. That is also the chance to
  // keep the descriptor, which the second listen call below needs.
  server_->set_socket_options([this](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket_ = sock;
  });
  // A keep-alive connection holds a worker while it lasts, so a busy or slow connection gets a worker
  // of its own while others come, and a connection ends after a bounded number of requests or an idle
  // pause: more clients than the most workers still take turns instead of waiting for ever.
  const auto most = static_cast<size_t>(std::max(options_.mostWorkers, 1));
  // At least one worker and never more than the maximum: 8 workers with a maximum of 4 gives 4
  // standing ones.
  const auto standing = std::min(static_cast<size_t>(std::max(options_.workers, 1)), most);
  server_->new_task_queue = [standing, most] {
    return new WorkerPool(standing, most, std::chrono::milliseconds(kSpareWorkerIdleMs));
  };
  server_->set_keep_alive_max_count(kKeepAliveRequests);
  server_->set_keep_alive_timeout(kKeepAliveSeconds);
  // Bodies are limited to 1 MiB; the library refuses longer ones.
  server_->set_payload_max_length(1u << 20);
  Routes();
  if (!options_.pageDir.empty()) PageFiles::Serve(*server_, options_.pageDir);

  // An earlier Stop leaves this set, and Hold would then return at once in the new run.
  stopping_ = false;
  // Port 0 lets the system choose a free port, which is why the result is kept in port_.
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    const std::string which = std::to_string(options_.port);
    server_.reset();
    port_ = 0;
    return Fail(error, "cannot listen on 127.0.0.1:" + which);
  }
  // The library listens with a queue of 5 waiting connections: a burst of players connecting at once
  // overflows it and their connects are retried only after a second or more. Listening again on the
  // bound socket only enlarges the queue.
  if (listenSocket_ < 0 || ::listen(listenSocket_, kListenQueue) != 0)
    return Fail(error, "cannot listen on 127.0.0.1:" + std::to_string(port_));

  Json v;
  v["Version"] = options_.version;
  v["UpdateType"] = options_.updateType;
  // Update type 2 with a package address uses that address; without one it falls through to the
  // other cases. The relative form is resolved against the document's own address, so from
  // /version.json it leads to /tables/update, whatever host and port the page was reached by.
  v["UpdateURL"] = options_.updateType == 2 && !options_.packageUrl.empty() ? options_.packageUrl
                   : options_.relativeUrls || !options_.pageDir.empty()     ? std::string("tables/update")
                                                                            : PackageUrl();
  v["Audit"] = options_.audit;
  v["CheckIds"] = options_.checkIds;
  v["AppSecret"] = WireCipher(options_.networkKey).Encrypt(options_.appSecret);
  v["regionNames"] = options_.regionNames;
  // Invalid UTF-8 in an option, such as a region name, is replaced instead of throwing; no try
  // block surrounds this call.
  versionDoc_ = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  // listen_after_bind blocks until the server stops, hence the thread. What the handlers read
  // without a lock, such as versionDoc_ and package_, has to be complete before this line.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Success is reported only once the library says that it is running; the check repeats every
  // millisecond for up to 5 seconds.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!server_->is_running()) {
    Stop();
    return Fail(error, "the server did not start");
  }
  return true;
}

// May be called repeatedly: after the join the thread is no longer joinable and the second half is
// skipped.
void FarmServices::Stop() {
  {
    // The flag is set under the mutex so that a Hold which has just tested it, but isn't asleep
    // yet, can't miss the notification.
    std::lock_guard lock(holdMutex_);
    stopping_ = true;
  }
  // Held requests are woken before the join, or stopping could last as long as the longest
  // injected delay.
  holdCv_.notify_all();
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

// Replaces any fault of that id, its remaining count included. The lock allows this while requests
// are being served.
void FarmServices::SetFault(const std::string& id, const Fault& fault) {
  std::lock_guard lock(faultMutex_);
  faults_[id] = fault;
}

void FarmServices::ClearFaults() {
  std::lock_guard lock(faultMutex_);
  faults_.clear();
}

// A fault for the exact id comes before the "*" one. Lookup and countdown share one lock, so two
// requests can't both take the last use. With a count of 2, the first request leaves 1, the second
// reaches 0 and removes the entry, and the third finds it gone. A count of 0 is never used up.
std::optional<Fault> FarmServices::TakeFault(const std::string& id) {
  std::lock_guard lock(faultMutex_);
  auto it = faults_.find(id);
  if (it == faults_.end()) it = faults_.find("*");
  if (it == faults_.end()) return std::nullopt;
  // Copied first, because the entry may be erased on the next line.
  Fault f = it->second;
  if (it->second.count > 0 && --it->second.count == 0) faults_.erase(it);
  return f;
}

void FarmServices::Hold(int ms) {
  std::unique_lock lock(holdMutex_);
  // The condition is tested before sleeping and after each wake-up, so a stopping server gets no
  // new waits and a spurious wake-up doesn't shorten one.
  holdCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

// Called after the handler has run: whatever the request changed stays changed, while its answer
// is overwritten by the 504. The pointer has to be an httplib::Response.
void FarmServices::Lose(void* response, int ms) {
  auto& res = *static_cast<httplib::Response*>(response);
  Hold(ms);
  res.status = 504;
  res.set_content("held without an answer", "text/plain");
}

// True means that the response is finished and the handler must not run. On false the handler goes
// on, with two results to heed: refuse, which is only ever set to true and so has to start as
// false, and loseMs, where -1 means no loss and 0 is a real value.
bool FarmServices::Inject(const std::string& id, void* response, bool* refuse, int* loseMs) {
  auto& res = *static_cast<httplib::Response*>(response);
  *loseMs = -1;
  const auto fault = TakeFault(id);
  if (!fault) return false;
  switch (fault->kind) {
    // Only late: after the wait the request is handled as usual.
    case Fault::Kind::Delay:
      Hold(fault->arg);
      return false;
    // The request is never handled, unlike with Lost, where it is handled first and only the
    // answer is withheld.
    case Fault::Kind::Timeout:
      Hold(fault->arg);
      res.status = 504;
      res.set_content("held without an answer", "text/plain");
      return true;
    case Fault::Kind::Lost:
      *loseMs = fault->arg;
      return false;
    case Fault::Kind::Refuse:
      *refuse = true;
      return false;
    case Fault::Kind::Status:
      res.status = fault->arg;
      res.set_content("injected failure", "text/plain");
      return true;
    case Fault::Kind::Malformed:
      res.status = 200;
      res.set_content("%%% not an answer {", "text/plain");
      return true;
    case Fault::Kind::Empty:
      res.status = 200;
      res.set_content("", "text/plain");
      return true;
  }
  return false;
}

void FarmServices::Access(const std::string& line) const {
  if (!options_.accessLog) return;
  // Workers log at the same time; the lock passes their lines on one by one.
  std::lock_guard lock(logMutex_);
  options_.accessLog(line);
}

// The match is exact, so scheme and port count. A request without an Origin header reads as empty
// and is never matched.
bool FarmServices::AllowsOrigin(const std::string& origin) const {
  return !origin.empty() &&
         std::find(options_.allowOrigins.begin(), options_.allowOrigins.end(), origin) != options_.allowOrigins.end();
}

// A page on another origin sends JSON with the "url" and "token" headers, so the browser asks first
// (OPTIONS) and then reads an answer only when it names the page's origin. Only configured origins are
// named, one at a time (never "*": the answers belong to a player).
void FarmServices::Cors(httplib::Server& s) {
  s.Options(".*", [this](const httplib::Request& req, httplib::Response& res) {
    res.status = AllowsOrigin(req.get_header_value("Origin")) ? 204 : 403;
    if (res.status == 204) {
      res.set_header("Access-Control-Allow-Methods", "GET, POST");
      res.set_header("Access-Control-Allow-Headers", "content-type, url, token");
      res.set_header("Access-Control-Max-Age", "600");
    }
  });
  // Runs after routing, for the OPTIONS answer too, which gets its Allow-Origin header here. Vary
  // keeps a cache from giving one origin's answer to another.
  s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    const std::string origin = req.get_header_value("Origin");
    if (!AllowsOrigin(origin)) return;
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
  });
}

void FarmServices::Routes() {
  auto& s = *server_;
  auto send = [](httplib::Response& res, const Reply& r) {
    res.status = r.status;
    res.set_content(r.body, r.contentType);
  };

  s.Post(R"(/game/(.*))", [this, send](const httplib::Request& req, httplib::Response& res) {
    // "/game/login" gives the id "login"; a bare "/game/" takes it from the "url" header. Faults
    // are looked up by the same id.
    std::string id = req.matches[1];
    if (id.empty()) id = req.get_header_value("url");
    bool refuse = false;
    int loseMs = -1;
    if (Inject(id, &res, &refuse, &loseMs)) return;
    send(res, game_->Handle(id, req.get_header_value("token"), req.body, refuse));
    if (loseMs >= 0) Lose(&res, loseMs);
  });

  struct Path {
    const char* path;
    // The name that a fault uses for this route, separate from the path.
    const char* id;
    Reply (RealNameService::*handler)(const std::string&, bool);
  };
  static const Path paths[] = {
      {"/api/open/realNameAuth/v2", "realNameAuth", &RealNameService::Verify},
      {"/api/open/queryRealName/v2", "queryRealName", &RealNameService::Query},
      {"/api/open/loginReport", "loginReport", &RealNameService::LoginReport},
      {"/api/open/riskControl", "riskControl", &RealNameService::Risk},
  };
  for (const Path& p : paths) {
    s.Post(p.path, [this, send, p](const httplib::Request& req, httplib::Response& res) {
      bool refuse = false;
      int loseMs = -1;
      if (Inject(p.id, &res, &refuse, &loseMs)) return;
      send(res, ((*realName_).*(p.handler))(req.body, refuse));
      if (loseMs >= 0) Lose(&res, loseMs);
    });
  }

  // The plain documents: a refusal is a 503.
  auto document = [this, send](const char* id, std::function<Reply(const httplib::Request&)> make) {
    // Wraps a document's maker with the same fault steps as the routes above; make runs per
    // request, and not at all when refused.
    return [this, send, id, make](const httplib::Request& req, httplib::Response& res) {
      bool refuse = false;
      int loseMs = -1;
      if (Inject(id, &res, &refuse, &loseMs)) return;
      if (refuse) {
        send(res, Reply{503, "refused", "text/plain"});
        return;
      }
      send(res, make(req));
      if (loseMs >= 0) Lose(&res, loseMs);
    };
  };
  s.Get("/version.json", document("version", [this](const httplib::Request&) {
          return Reply{200, versionDoc_, "application/json; charset=utf-8"};
        }));
  s.Get("/tables/update", document("tables", [this](const httplib::Request&) {
          return Reply{200, package_, "text/plain; charset=utf-8"};
        }));
  // No lookup takes place: the location comes from the options, and only "query" is taken from the
  // connection.
  s.Get("/ip", document("ip", [this](const httplib::Request& req) {
          Json ip;
          ip["status"] = options_.ipStatus;
          ip["country"] = options_.ipCountry;
          ip["regionName"] = options_.ipRegion;
          ip["query"] = req.remote_addr;
          return Reply{200, ip.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       "application/json; charset=utf-8"};
        }));
  s.Get("/", [send](const httplib::Request&, httplib::Response& res) { send(res, Reply{200, "farm-services\n"}); });

  Cors(s);

  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    std::string line = req.method + " " + req.path;
    // With the bare path the message id is only in the header, so it is added to tell the lines
    // apart.
    if (req.path == "/game/") line += " url=" + req.get_header_value("url");
    Access(line + " " + std::to_string(res.status));
  });
  // Rethrowing is the way to get at the message of an exception_ptr. Something thrown that isn't a
  // std::exception keeps the plain text.
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
    std::string what = "internal error";
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      what += std::string(": ") + ex.what();
    } catch (...) {
    }
    res.status = 500;
    res.set_content(what, "text/plain");
  });
}

}  // namespace standins
