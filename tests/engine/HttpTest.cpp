// The engine's HTTP client against a small server run inside the test (plain and TLS).
#include "engine/io/Http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Scene.h"
#include "tests/standins/TestCa.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Http;
using namespace std::chrono_literals;

// Polls until every request is done or `seconds` of real time passed.
bool PumpUntilDone(const std::vector<Http::RequestPtr>& requests, double seconds = 10) {
  // The steady clock keeps the deadline right even if the system time is changed during the wait.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // Polling comes before both checks, so requests that finish in the last round still count as
    // done, and even a zero limit gets one poll.
    Http::Poll();
    bool all = true;
    for (const auto& r : requests) all = all && r->done();
    if (all) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
}
bool PumpUntilDone(const Http::RequestPtr& r, double seconds = 10) { return PumpUntilDone(std::vector{r}, seconds); }

// A template, so that the plain and the TLS server answer the same paths. The counters are
// captured by reference and must outlive the server's handlers.
template <class Server>
void Routes(Server& svr, std::atomic<int>& concurrent, std::atomic<int>& maxConcurrent) {
  svr.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
    // Brackets around the token tell a header sent with an empty value from one not sent at all.
    res.set_content("GET x=" + req.get_header_value("X-Test") +
                        " token=" + (req.has_header("token") ? "[" + req.get_header_value("token") + "]" : "absent"),
                    "text/plain");
  });
  svr.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  svr.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such thing", "text/plain");
  });
  svr.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
  svr.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(4000, 'x'), "text/plain");
  });
  svr.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(300ms);
    res.set_content("late", "text/plain");
  });
  svr.Get("/busy", [&concurrent, &maxConcurrent](const httplib::Request&, httplib::Response& res) {
    const int now = ++concurrent;
    int seen = maxConcurrent.load();
    // Raises the maximum without a lock. If now is 3 and seen is 2, the exchange stores 3; if
    // another thread got in first, seen is reloaded and the loop ends once it is 3 or more.
    while (now > seen && !maxConcurrent.compare_exchange_weak(seen, now)) {
    }
    // Holds the request open long enough for others to overlap with it; instant answers would hide
    // how many connections run at once.
    std::this_thread::sleep_for(20ms);
    --concurrent;
    res.set_content("ok", "text/plain");
  });
}

// Runs a server on an ephemeral loopback port for the life of the object.
template <class Server>
struct Running {
  // Only a reference: the server must be declared before this object so that it is still there
  // when the destructor stops it.
  Server& svr;
  int port = 0;
  std::thread thread;
  explicit Running(Server& s) : svr(s) {
    svr.set_tcp_nodelay(true);
    // An idle kept-alive connection is held for at most one second, which bounds how long stopping
    // the server can take.
    svr.set_keep_alive_timeout(1);
    port = svr.bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so it is known here without any hand-over
    // between threads. The wait below keeps the constructor from returning before the server is
    // running.
    thread = std::thread([this] { svr.listen_after_bind(); });
    while (!svr.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~Running() {
    Http::Reset();  // close our keep-alive connections first, so stop() is quick
    svr.stop();
    thread.join();
  }
  std::string Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + path;
  }
};

// Gives each test a client reset to its defaults and a plain server on a port of its own. The
// client's state is static, so without the reset options set by one test would reach the next.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Http::Reset();
    Routes(svr_, concurrent_, maxConcurrent_);
    running_ = std::make_unique<Running<httplib::Server>>(svr_);
  }
  void TearDown() override { running_.reset(); }
  std::string Url(const std::string& path) const { return running_->Url("http", path); }

  testing_support::LogCapture log_;
  httplib::Server svr_;
  std::atomic<int> concurrent_{0}, maxConcurrent_{0};
  // Declared last so that it is destroyed first, while the server and the counters its handlers
  // use still exist.
  std::unique_ptr<Running<httplib::Server>> running_;
};

TEST_F(HttpTest, GetAndPostCarryHeadersAndBody) {
  auto get = Http::Get(Url("/echo"), {{"X-Test", "a b"}, {"token", "t1"}}, 5);
  auto post = Http::Post(Url("/echo"), {{"Content-Type", "application/json;charset=utf-8"}}, "{\"k\":\"你好\"}", 5);
  auto plain = Http::Post(Url("/echo"), {}, "raw", 5);
  ASSERT_TRUE(PumpUntilDone({get, post, plain}));
  EXPECT_EQ(get->status(), 200);
  EXPECT_EQ(get->text(), "GET x=a b token=[t1]");
  EXPECT_EQ(post->text(), "application/json;charset=utf-8|{\"k\":\"你好\"}");
  // No Content-Type was given here, so the client has to supply application/octet-stream itself;
  // libcurl's own default for a POST would be a form type.
  EXPECT_EQ(plain->text(), "application/octet-stream|raw");
  for (const auto& r : {get, post, plain}) {
    EXPECT_FALSE(r->httpError());
    EXPECT_FALSE(r->networkError());
    EXPECT_EQ(r->error(), "");
  }
  EXPECT_EQ(Http::InFlight(), 0u);
}

TEST_F(HttpTest, AnswersAndFailuresEndInOneClearState) {
  eng::Http::Options small;
  // Below the 4000 bytes of /big and well above the other answers, so just that one case meets the
  // limit.
  small.maxResponseBytes = 1000;
  ASSERT_TRUE(Http::Configure(small));
  // Status 0 means that no usable HTTP answer came. A 404 is an httpError and keeps its body,
  // while a failed transfer is a networkError and leaves the text empty; the two flags are never
  // expected together.
  struct Case {
    const char* name;
    std::string url;
    double timeout;
    long status;
    bool httpError, networkError;
    std::string text;
  } cases[] = {
      {"not found", Url("/missing"), 5, 404, true, false, "no such thing"},
      {"empty body", Url("/empty"), 5, 200, false, false, ""},
      {"closed port", "http://127.0.0.1:1/x", 5, 0, false, true, ""},
      {"time-out", Url("/slow"), 0.05, 0, false, true, ""},
      {"body over the limit", Url("/big"), 5, 0, false, true, ""},
      {"not http", "file:///etc/hostname", 5, 0, false, true, ""},
  };
  std::vector<Http::RequestPtr> requests;
  // All are started before any is waited for, so one request's failure must not spoil its
  // neighbours. The time-out case allows 50 ms against a handler that sleeps for 300.
  for (const auto& c : cases) requests.push_back(Http::Get(c.url, {}, c.timeout));
  ASSERT_TRUE(PumpUntilDone(requests));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto& r = *requests[i];
    EXPECT_TRUE(r.done());
    EXPECT_EQ(r.status(), cases[i].status);
    EXPECT_EQ(r.httpError(), cases[i].httpError);
    EXPECT_EQ(r.networkError(), cases[i].networkError);
    EXPECT_EQ(r.text(), cases[i].text);
    // An error text is there exactly when one of the two flags is set.
    EXPECT_EQ(r.error().empty(), !cases[i].httpError && !cases[i].networkError) << r.error();
  }
  EXPECT_EQ(requests[0]->error(), "HTTP 404");
  // 7 is libcurl's code for a connection that could not be made.
  EXPECT_EQ(requests[2]->curlCode(), 7);
  EXPECT_TRUE(requests[3]->timedOut());
  EXPECT_NE(requests[3]->error().find("timed out"), std::string::npos) << requests[3]->error();
  EXPECT_NE(requests[4]->error().find("1000 bytes"), std::string::npos) << requests[4]->error();
}

TEST_F(HttpTest, PollNeverWaitsForAnAnswer) {
  auto r = Http::Get(Url("/slow"), {}, 5);
  Http::Poll();
  Http::Poll();
  EXPECT_FALSE(r->done());  // the server needs 300 ms; a blocking poll would have the answer
  ASSERT_TRUE(PumpUntilDone(r));
  EXPECT_EQ(r->text(), "late");
}

TEST_F(HttpTest, CancelEndsTheRequestAtOnce) {
  auto r = Http::Get(Url("/slow"), {}, 5);
  // One poll first, so that the cancel meets a request the client has already worked on.
  Http::Poll();
  r->Cancel();
  EXPECT_TRUE(r->done());
  EXPECT_TRUE(r->cancelled());
  EXPECT_TRUE(r->networkError());
  EXPECT_EQ(r->error(), "cancelled");
  EXPECT_EQ(Http::InFlight(), 0u);
  r->Cancel();  // again: harmless
  // Longer than the handler's 300 ms, so the answer has had time to be sent before the next poll.
  std::this_thread::sleep_for(350ms);
  Http::Poll();
  EXPECT_EQ(r->text(), "");  // the late answer never lands
  // Dropping the only handle of a cancelled request is fine, and the client keeps working.
  r.reset();
  // A fresh request shows that the cancelled one left the client usable.
  auto next = Http::Get(Url("/echo"), {}, 5);
  ASSERT_TRUE(PumpUntilDone(next));
  EXPECT_EQ(next->status(), 200);
}

TEST_F(HttpTest, ManyRequestsToOneHostShareAFewConnections) {
  std::vector<Http::RequestPtr> requests;
  for (int i = 0; i < 40; ++i) requests.push_back(Http::Get(Url("/busy"), {}, 10));
  ASSERT_TRUE(PumpUntilDone(requests, 20));
  for (const auto& r : requests) EXPECT_EQ(r->status(), 200) << r->error();
  // At most 6 of the 40 may be in the handler together, yet at least 2 must be, or the client
  // would be sending them one by one. At 20 ms each, six at a time need about 140 ms and a single
  // file 800.
  EXPECT_LE(maxConcurrent_.load(), 6);
  EXPECT_GE(maxConcurrent_.load(), 2);
}

TEST_F(HttpTest, AHandleDroppedInFlightStillFinishesQuietly) {
  Http::Get(Url("/slow"), {}, 5);  // nobody keeps it
  // The returned handle is already gone, so the client itself must keep the request alive until it
  // ends.
  EXPECT_EQ(Http::InFlight(), 1u);
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (Http::InFlight() > 0 && std::chrono::steady_clock::now() < end) {
    Http::Poll();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(Http::InFlight(), 0u);
}

TEST_F(HttpTest, ASceneFramePollsTheClient) {
  eng::Scene scene("http");
  auto r = Http::Get(Url("/echo"), {}, 5);
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (!r->done() && std::chrono::steady_clock::now() < end) {
    // Nothing here calls Http::Poll, so the request can finish only if the scene's step does the
    // polling.
    scene.Step(1.f / 60.f);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(r->status(), 200);
}

// Settled: nothing ends inside a frame however fast the server is; Settle ends every transfer, one
// at a time in the order they were made (the server sees them in that order), with no real-time
// time-out of the request's own, and a transfer that never ends gives up with a logged line.
TEST_F(HttpTest, SettledRequestsEndOnlyBetweenFramesInTheOrderTheyWereMade) {
  std::vector<std::string> seen;
  // The server may run handlers on several threads, so the list they share needs a lock.
  std::mutex seenLock;
  svr_.Post("/order", [&](const httplib::Request& req, httplib::Response& res) {
    // The sleep comes before the body is recorded: were the three sent at the same time, b and c
    // would be listed ahead of a.
    std::this_thread::sleep_for(std::chrono::milliseconds(req.body == "a" ? 30 : 0));  // the first is the slowest
    const std::lock_guard<std::mutex> hold(seenLock);
    seen.push_back(req.body);
    res.set_content(req.body, "text/plain");
  });
  Http::SetSettled(true);
  std::vector<Http::RequestPtr> requests;
  for (const char* body : {"a", "b", "c"}) requests.push_back(Http::Post(Url("/order"), {}, body, 0.001));
  eng::Scene scene("settled");
  // Five frames with 10 ms pauses give at least 50 ms, more than the 30 ms the slowest answer
  // takes, so a transfer run by the frames would have shown itself.
  for (int i = 0; i < 5; ++i) {
    scene.Step(1.f / 60.f);
    std::this_thread::sleep_for(10ms);
  }
  for (const auto& r : requests) EXPECT_FALSE(r->done());
  // Not even a request has reached the server yet; Settle is what sends them.
  EXPECT_TRUE(seen.empty());
  Http::Settle();
  EXPECT_EQ(Http::InFlight(), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
  for (const auto& r : requests) EXPECT_EQ(r->status(), 200) << r->error();  // 1 ms was not applied
  EXPECT_EQ(requests[2]->text(), "c");

  auto late = Http::Get(Url("/slow"), {}, 5);
  // The limit given to Settle ends this one: 50 ms is too short for the 300 ms handler, although
  // the request itself allowed 5 seconds.
  Http::Settle(0.05);
  EXPECT_TRUE(late->timedOut());
  EXPECT_TRUE(log_.ExpectErrorContaining("HTTP: no answer from " + Url("/slow") + " within"));
  // Settled mode is static state as well, and Reset has to turn it off for the tests that follow.
  Http::Reset();
  EXPECT_FALSE(Http::settled());
}

// TLS: the client trusts exactly what it is configured with.
TEST(HttpTlsTest, TrustsTheConfiguredCaOnly) {
  testing_support::LogCapture log;
  // Two directories, so that the second CA's files cannot overwrite those the server uses.
  testing_support::TempDir dir, otherDir;
  const auto ca = testing_support::TestCa::Make(dir.path());
  const auto other = testing_support::TestCa::Make(otherDir.path(), "another CA");
  ASSERT_FALSE(ca.caFile.empty());
  Http::Reset();
  httplib::SSLServer svr(ca.certFile.c_str(), ca.keyFile.c_str());
  ASSERT_TRUE(svr.is_valid());
  // Needed only because Routes takes the counters; no request here goes to /busy.
  std::atomic<int> c{0}, m{0};
  Routes(svr, c, m);
  // Declared after the server and the counters, so it stops the server before they are destroyed.
  Running<httplib::SSLServer> running(svr);
  const std::string url = running.Url("https", "/echo");

  struct Case {
    const char* name;
    bool systemCas;
    std::string extraCa;
    bool ok;
  } cases[] = {
      {"test CA", false, ca.caFile, true},   {"system CAs and test CA", true, ca.caFile, true},
      {"system CAs only", true, "", false},  {"another CA", false, other.caFile, false},
      {"nothing trusted", false, "", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Drops the connections and trust of the case before. A connection kept alive from a trusted
    // case could otherwise answer without a new certificate check.
    Http::Reset();
    Http::Options o;
    o.systemCas = k.systemCas;
    o.extraCaFile = k.extraCa;
    ASSERT_TRUE(Http::Configure(o));
    auto first = Http::Get(url, {}, 5);
    auto second = Http::Get(url, {}, 5);  // a second connection uses the same store
    ASSERT_TRUE(PumpUntilDone({first, second}));
    for (const auto& r : {first, second}) {
      // An untrusted certificate ends the transfer before any HTTP answer, hence status 0.
      EXPECT_EQ(r->status(), k.ok ? 200 : 0) << r->error();
      if (!k.ok) {
        EXPECT_EQ(r->curlCode(), 60) << r->error();  // peer certificate not trusted
      }
    }
  }
}

TEST(HttpTlsTest, AnUnreadableCaFileKeepsThePreviousTrust) {
  testing_support::LogCapture log;
  Http::Reset();
  Http::Options o;
  o.extraCaFile = "/nonexistent/ca.pem";
  EXPECT_FALSE(Http::Configure(o));
  EXPECT_TRUE(log.ExpectError("HTTP: cannot read the CA file /nonexistent/ca.pem"));
  // The rejected path must not be stored: the options still show the empty value left by the reset
  // above.
  EXPECT_EQ(Http::options().extraCaFile, "");
  Http::Reset();
}

}  // namespace
