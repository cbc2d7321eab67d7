// The game-server client over real loopback HTTP against a scripted server: wire forms, envelope,
// ciphers, time-outs, the error queue, the login and the download routine.
#include "services/NetWork.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "common/Deploy.h"
#include "foundation/Cryption.h"
#include "services/SDKManager.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/FakeNative.h"
#include "tests/support/LogCapture.h"

namespace {

using services_test::ScriptServer;
using services_test::StepUntil;
using testing_support::FakeNative;
using testing_support::LogCapture;

// The key the fixture deploys as NetworkKey. Logins and the audit report are encrypted with it,
// and the login answer is read with it.
constexpr const char* kKey = "5c3e9a1f7b2d4e60";
// The key the scripted login hands out for the messages that follow it. Before a login it also
// serves as a key that does not match.
constexpr const char* kSignKey = "0123456789abcdef0123456789abcdef";

// msg is JSON text carried as a string inside the outer JSON, so it is escaped once more and the
// client parses twice: first the envelope, then msg. The cipher covers the whole envelope, status
// included.
std::string Envelope(const Cryption& c, const std::string& status, const std::string& msg) {
  return c.ConductEncryption(nlohmann::json{{"status", status}, {"msg", msg}}.dump());
}

// Runs one client against one scripted server in a scene that the tests step by hand, so frame
// time moves just as far as a test says while the HTTP traffic runs in real time.
class NetWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key and the game id are in place before the components are added, so they are there
    // however early a component reads them.
    eng::Deploy::Set("NetworkKey", kKey);
    native_ = FakeNative::Install();
    // This id comes back in the login body as gameId and in the audit report as "game-7-inAudit".
    native_->strings["getGameId"] = "game-7";
    scene_.MakeCurrent();
    root_ = scene_.CreateRoot("services");
    sdk_ = root_->AddComponent<SDKManager>();
    net_ = root_->AddComponent<NetWork>();
    // The closing slash matters: a message id is appended as it stands, giving /game/addadcount,
    // and a message with an empty body goes to /game/ itself.
    net_->Url = server_.Base() + "/game/";
    net_->Timeout = 60;  // frame time runs fast here; a loaded machine must not fake a time-out
  }
  // The current scene is a member of this fixture and dies with it, so the global pointer is
  // cleared first and cannot dangle into the next test.
  void TearDown() override { eng::Scene::SetCurrent(nullptr); }

  // Answers every request with the envelope, encrypted with key.
  void Answer(const std::string& key, const std::string& status, const std::string& msg) {
    // The handler runs after Answer has returned, so it holds its own copies of the strings. A
    // cipher is built anew for each request.
    server_.SetHandler([key, status, msg](const httplib::Request&, httplib::Response& res) {
      res.set_content(Envelope(Cryption(key), status, msg), "text/plain");
    });
  }
  // Waiting for 0 means every message has ended, whether by answer, refusal or failure. The result
  // is false if the count is not reached, so callers assert it before they look at the outcome.
  bool StepUntilPending(size_t n) {
    return StepUntil(scene_, [&] { return net_->PendingCount() == n; });
  }

  // Members are destroyed in reverse order, so the scene goes while the server still exists. The
  // plain pointers below are borrowed, and the fixture deletes none of them.
  ScriptServer server_;
  eng::Scene scene_{"test"};
  eng::Node* root_ = nullptr;
  FakeNative* native_ = nullptr;
  SDKManager* sdk_ = nullptr;
  NetWork* net_ = nullptr;
};

TEST_F(NetWorkTest, BodyFormPostsToTheMessageAddressAndTheAnswerReachesTheHandler) {
  LogCapture log;
  // Before any login the pass-through cipher is current, both ways.
  server_.SetHandler([](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":"success","msg":"{\"x\":1}"})", "text/plain");
  });
  std::string got;
  int errors = 0;
  // A null result would mean the message was turned away, as in audit mode, and there would be no
  // answer to wait for.
  ASSERT_NE(net_->Send(
                "addadcount", R"({"adType":1})", [&](const std::string& m) { got = m; }, [&] { ++errors; }),
            nullptr);
  ASSERT_TRUE(StepUntilPending(0));
  // The envelope carried this text with escaped quotes. The handler receives it unescaped once,
  // still as JSON text that it has to parse itself.
  EXPECT_EQ(got, R"({"x":1})");
  EXPECT_EQ(errors, 0);
  EXPECT_FALSE(net_->ConsumeError());
  EXPECT_TRUE(log.ExpectError("id:addadcount"));  // every message is traced at error level

  const auto seen = server_.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/game/addadcount");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json;charset=utf-8");
  EXPECT_EQ(seen[0].Header("token"), "");  // sent empty before the first login
  // The url header belongs to the form without a body. Here the id is already in the path.
  EXPECT_FALSE(seen[0].HasHeader("url"));
  // Before any login the pass-through cipher is current: the body is the JSON itself.
  EXPECT_EQ(seen[0].body, R"({"adType":1})");
}

TEST_F(NetWorkTest, EmptyBodyGoesToTheBaseAddressWithTheIdInAHeader) {
  LogCapture log;
  server_.SetHandler([](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":"success","msg":"{}"})", "text/plain");
  });
  // A null success handler is allowed: the answer is still read and the message still leaves the
  // pending list.
  net_->Send("syncadcount", "", nullptr);
  ASSERT_TRUE(StepUntilPending(0));
  EXPECT_TRUE(log.ExpectError("id:syncadcount"));
  const auto seen = server_.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/game/");
  EXPECT_EQ(seen[0].Header("url"), "syncadcount");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json;charset=utf-8");
  EXPECT_TRUE(seen[0].body.empty());
}

// Every way an answer can be unusable ends the request as a network failure (1000) with the error
// handler, and is not queued: only time-outs are.
TEST_F(NetWorkTest, UnusableAnswersFailWithTheNetworkCode) {
  struct Case {
    const char* name;
    ScriptServer::Handler handler;
  };
  const Case cases[] = {
      {"http error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; }},
      {"empty 200", [](const httplib::Request&, httplib::Response& res) { res.status = 200; }},
      {"not base64", [](const httplib::Request&, httplib::Response& res) { res.set_content("%%%", "text/plain"); }},
      {"wrong key",
       [](const httplib::Request&, httplib::Response& res) {
         // The envelope itself is in order, but it is encrypted with the login key while the
         // client still reads with the network key.
         res.set_content(Envelope(Cryption(kSignKey), "success", "{}"), "text/plain");
       }},
      {"not an envelope",
       [](const httplib::Request&, httplib::Response& res) {
         // This one decrypts and parses, yet it is an array and so has no status or msg to read.
         res.set_content(Cryption(kKey).ConductEncryption("[1,2]"), "text/plain");
       }},
  };
  // With the pass-through cipher of a fresh client the bad texts would fail without a decryption
  // being tried. The login's own outcome plays no part here, so it gets no handler.
  net_->Connect("p1", nullptr);  // puts the network-key cipher in place
  scene_.Step(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    log.AllowErrors();
    server_.SetHandler(c.handler);
    int ok = 0, errors = 0;
    // The returned handle keeps the request readable after it has ended, which is how its error is
    // inspected below.
    auto r = net_->Send(
        "bindwechat", "{}", [&](const std::string&) { ++ok; }, [&] { ++errors; });
    // Waiting for either handler lets a wrongly accepted answer show up in the counts below
    // instead of as a wait that runs out.
    ASSERT_TRUE(StepUntil(scene_, [&] { return ok + errors > 0; }));
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(errors, 1);
    const auto* req = r.get();
    ASSERT_TRUE(req->Error());
    EXPECT_EQ(req->Error()->errorCode, 1000);
    EXPECT_EQ(req->Error()->action, 1);
    EXPECT_TRUE(log.Has("net_error"));
    EXPECT_FALSE(net_->ConsumeError());
  }
}

TEST_F(NetWorkTest, ServerRefusalKeepsTheServersError) {
  LogCapture log;
  // The code and action differ from the 1000 and 1 of a network failure, so a refusal overwritten
  // by the general error would be noticed.
  Answer(kKey, "fail", R"({"errorCode":2004,"errorMsg":"refused","action":2})");
  net_->Connect("p1", nullptr);
  scene_.Step(0);
  int errors = 0;
  auto r = net_->Send(
      "withdraw_token", "{}", [](const std::string&) {}, [&] { ++errors; });
  // The login gets the same refusal. Waiting for an empty pending list as well makes sure it has
  // ended too, so the error queue is checked for both messages.
  ASSERT_TRUE(StepUntil(scene_, [&] { return errors == 1 && net_->PendingCount() == 0; }));
  const auto* req = r.get();
  ASSERT_TRUE(req->Error());
  EXPECT_EQ(req->Error()->errorCode, 2004);
  EXPECT_EQ(req->Error()->errorMsg, "refused");
  EXPECT_EQ(req->Error()->action, 2);
  EXPECT_FALSE(net_->ConsumeError());
  EXPECT_TRUE(log.ExpectError("id:connect"));
  EXPECT_TRUE(log.ExpectError("id:withdraw_token"));
}

// A handler that throws is logged with the message's address; its request still ends there: it is
// not polled again, nothing is queued, and the requests after it go on.
TEST_F(NetWorkTest, AThrowingHandlerEndsOnlyItsRequest) {
  struct Case {
    const char* name;
    const char* status;
    const char* msg;
  };
  const Case cases[] = {
      {"success handler", "success", "{}"},
      {"error handler of a refusal", "fail", R"({"errorCode":2004,"errorMsg":"refused","action":2})"},
      {"error handler of an unreadable refusal", "fail", "not json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Before any login the pass-through cipher reads the answers.
    const std::string envelope = nlohmann::json{{"status", c.status}, {"msg", c.msg}}.dump();
    server_.SetHandler(
        [envelope](const httplib::Request&, httplib::Response& res) { res.set_content(envelope, "text/plain"); });
    int calls = 0, after = 0;
    const auto boom = [&] {
      ++calls;
      throw std::runtime_error("boom");
    };
    // Both handlers throw and share one counter, so a count of 1 also shows that a success handler
    // that throws is not followed by the error handler.
    auto r = net_->Send(
        "bindwechat", "{}", [&](const std::string&) { boom(); }, [&] { boom(); });
    // Sent behind the throwing request to show that the failure does not stop the others. Either
    // handler counts, because this message gets the same answer, which is a refusal in two of the
    // cases.
    net_->Send(
        "withdraw_token", "{}", [&](const std::string&) { ++after; }, [&] { ++after; });
    ASSERT_TRUE(StepUntil(scene_, [&] { return net_->PendingCount() == 0; }));
    // Another 2.5 s of frames, in which a request that was still being polled would call its
    // handler again.
    for (int i = 0; i < 10; ++i) scene_.Step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(r->Remove());
    EXPECT_FALSE(r->HoldsDone());
    if (std::string(c.status) == "fail") {
      ASSERT_TRUE(r->Error());
      // A refusal whose details cannot be read is still a refusal, with the network code.
      EXPECT_EQ(r->Error()->errorCode, std::string(c.msg) == "not json" ? 1000 : 2004);
    }
    EXPECT_FALSE(net_->ConsumeError());
    EXPECT_TRUE(log.ExpectError("answer handler failed for " + net_->Url + "bindwechat: boom"));
    EXPECT_EQ(log.Errors().size(), 3u);  // and the traces of the two messages
    log.ExpectError("id:bindwechat");
    log.ExpectError("id:withdraw_token");
  }
}

// Timeout 10 s in frames of 0.25 s: the 40th poll that finds no answer gives up.
TEST_F(NetWorkTest, TimeOutAfterTheConfiguredPolledTime) {
  LogCapture log;
  server_.SetHandler(server_.Holding());
  // Replaces the fixture's 60 s. A step of 0.25 is exact in binary floating point, so 40 steps add
  // up to exactly 10, with no rounding that could move the limit by a frame.
  net_->Timeout = 10;
  int ok = 0, errors = 0, plainErrors = 0;
  net_->Send(
      "bindwechat", "{}", [&](const std::string&) { ++ok; }, [&] { ++errors; });
  // Without a success handler this request still times out and calls its error handler, but it
  // leaves nothing in the queue.
  net_->Send("addadcount", "{}", nullptr, [&] { ++plainErrors; });
  // 39 frames of 0.25 s make 9.75 s, just short of the limit.
  for (int i = 1; i <= 39; ++i) scene_.Step(0.25f);
  EXPECT_EQ(errors, 0);
  scene_.Step(0.25f);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(plainErrors, 1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(net_->PendingCount(), 0u);
  for (int i = 0; i < 10; ++i) scene_.Step(0.25f);
  EXPECT_EQ(errors, 1);
  log.ExpectError("net_error");
  EXPECT_TRUE(log.ExpectError("id:bindwechat"));
  EXPECT_TRUE(log.ExpectError("id:addadcount"));
  // Only the request that still waited with a success handler is queued.
  const auto queued = net_->ConsumeError();
  ASSERT_TRUE(queued);
  EXPECT_EQ(queued->errorCode, 1000);
  // Reading an error takes it out of the queue, so an empty second read proves that there was one
  // entry for the two time-outs.
  EXPECT_FALSE(net_->ConsumeError());
  EXPECT_TRUE(log.Has("id:1000, msg:net_error"));
}

TEST_F(NetWorkTest, CancelledRequestCallsNothing) {
  LogCapture log;
  server_.SetHandler(server_.Holding());
  int calls = 0;
  auto r = net_->Send(
      "bindwechat", "{}", [&](const std::string&) { ++calls; }, [&] { ++calls; });
  // Cancelled before the first frame. The request leaves the pending list during the next step,
  // not inside this call.
  r->Cancel();
  scene_.Step(0.25f);
  EXPECT_EQ(net_->PendingCount(), 0u);
  for (int i = 0; i < 50; ++i) scene_.Step(0.25f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(net_->ConsumeError());
  EXPECT_TRUE(log.ExpectError("id:bindwechat"));
}

TEST_F(NetWorkTest, LoginUsesTheNetworkKeyThenTheLoginKey) {
  LogCapture log;
  server_.SetHandler([](const httplib::Request& req, httplib::Response& res) {
    // The server changes keys as the client must: the login is answered under the network key, and
    // everything after it under the key contained in that answer.
    const bool login = req.path == "/game/connect";
    const Cryption c(login ? kKey : kSignKey);
    const std::string msg =
        login
            ? nlohmann::json{{"token", "tok-1"}, {"signKey", kSignKey}, {"adCoin", 4}, {"adCount", 9}, {"guest", false}}
                  .dump()
            : std::string("{}");
    res.set_content(Envelope(c, "success", msg), "text/plain");
  });
  // Lists record how often a callback ran as well as its value: {true} means once, with success.
  std::vector<bool> first, second;
  net_->Connect("player-1", [&](bool ok) { first.push_back(ok); });
  net_->Connect("player-1", [&](bool ok) { second.push_back(ok); });  // ignored while in flight
  EXPECT_TRUE(net_->isConnecting);
  ASSERT_TRUE(StepUntilPending(0));
  EXPECT_EQ(first, std::vector<bool>{true});
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(net_->Connected());
  EXPECT_FALSE(net_->isConnecting);

  bool answered = false;
  net_->Send("bindwechat", "{}", [&](const std::string&) { answered = true; });
  ASSERT_TRUE(StepUntilPending(0));
  EXPECT_TRUE(answered);

  const auto seen = server_.seen();
  // Two requests, the login and bindwechat: the second Connect sent nothing.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "/game/connect");
  // The login body has its fields in declaration order, as the server reads them.
  EXPECT_EQ(Cryption(kKey).ConductDecrypt(seen[0].body), R"({"playerId":"player-1","gameId":"game-7"})");
  // The body opens with the login key, so the client changed its cipher for sending as well as for
  // reading.
  EXPECT_EQ(Cryption(kSignKey).ConductDecrypt(seen[1].body), "{}");
  EXPECT_EQ(seen[1].Header("token"), "tok-1");
  EXPECT_TRUE(log.ExpectError("id:connect"));
  EXPECT_TRUE(log.ExpectError("id:bindwechat"));
}

TEST_F(NetWorkTest, FailedLoginReportsFalseAndAllowsARetry) {
  LogCapture log;
  log.AllowErrors();
  server_.SetHandler([](const httplib::Request&, httplib::Response& res) { res.status = 502; });
  int falses = 0;
  net_->Connect("p", [&](bool ok) { falses += ok ? 0 : 1; });
  ASSERT_TRUE(StepUntil(scene_, [&] { return falses == 1; }));
  EXPECT_FALSE(net_->isConnecting);
  EXPECT_FALSE(net_->Connected());
  // This attempt gets through because the failure cleared isConnecting. Left set, it would make
  // the client ignore the call, and the callback would not come.
  net_->Connect("p", [&](bool ok) { falses += ok ? 0 : 1; });
  ASSERT_TRUE(StepUntil(scene_, [&] { return falses == 2; }));
  // One request for each Connect: a failed login is not repeated by the client itself.
  EXPECT_EQ(server_.Count(), 2u);
}

TEST_F(NetWorkTest, AuditModeSendsOnlyTheAuditReport) {
  LogCapture log;
  Answer(kKey, "success", "{}");
  sdk_->SetInAudit(true);
  int calls = 0;
  EXPECT_EQ(net_->Send(
                "addadcount", "{}", [&](const std::string&) { ++calls; }, [&] { ++calls; }),
            nullptr);
  bool connected = false;
  // In audit mode the callback reports success inside the call, before any frame is stepped, and
  // no login is sent.
  net_->Connect("p", [&](bool ok) { connected = ok; });
  EXPECT_TRUE(connected);
  net_->SendAuidt();
  EXPECT_EQ(net_->PendingCount(), 0u);  // its answer is never read
  // The report is not in the pending list, so the wait watches the server's count and the HTTP
  // layer. Nothing is left in flight when the fixture goes down.
  ASSERT_TRUE(StepUntil(scene_, [&] { return server_.Count() == 1 && eng::Http::InFlight() == 0; }));
  const auto seen = server_.seen();
  EXPECT_EQ(seen[0].path, "/game/checkaudit");
  // The report is encrypted with the network key although no login took place.
  EXPECT_EQ(Cryption(kKey).ConductDecrypt(seen[0].body), R"({"content":"game-7-inAudit"})");
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(log.HasContaining("id:"));
}

// The ad-coin prize's answer: the server's count, never a negative one.
TEST(NetWorkReaders, AnAdCoinPrizeAnswerIsTheServersCountAndNeverNegative) {
  // A missing field counts as 0, but a wrong type, a wrong shape or empty text is refused.
  // 4294967296 is 2^32: cut down to 32 bits it would turn into 0 and pass for a real count, so it
  // has to be refused for its range.
  const struct {
    const char* msg;
    int32_t adCoin;  // -1: refused
  } cases[] = {
      {R"({"adCoin":14})", 14},   {R"({"adCoin":0})", 0},           {"{}", 0},    {R"({"adCoin":-3})", -1},
      {R"({"adCoin":"14"})", -1}, {R"({"adCoin":4294967296})", -1}, {"[14]", -1}, {"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msg);
    if (c.adCoin < 0) {
      EXPECT_ANY_THROW(NetWork::ReadAdCoinPrize(c.msg));
    } else {
      EXPECT_EQ(NetWork::ReadAdCoinPrize(c.msg).adCoin, c.adCoin);
    }
  }
}

// The download routine: a body goes to the success action; an empty 200 answer and any failure go to
// the error action, so that the caller always hears one of them.
TEST_F(NetWorkTest, DownloadRoutine) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool success;
  };
  const Case cases[] = {
      {"200 with text", 200, "hello", true},
      {"200 empty", 200, "", false},
      {"404", 404, "missing", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // The case is copied into the handler, which stays installed after this pass of the loop has
    // ended.
    server_.SetHandler([c](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      if (!c.body.empty()) res.set_content(c.body, "text/plain");
    });
    std::string got;
    int errors = 0;
    // The routine is static and run by the scene, apart from the message client: plain text comes
    // back, with no envelope or cipher.
    scene_.StartRoutine(NetWork::Request(
        server_.Base() + "/doc", [&](const std::string& t) { got = t; }, [&] { ++errors; }));
    // An empty text looks the same as no call at all, so the error count is what ends the wait for
    // the two failing cases.
    ASSERT_TRUE(StepUntil(scene_, [&] { return !got.empty() || errors > 0; }));
    // For the 404 this also shows that the text of the error page, "missing", is not passed on as
    // a result.
    EXPECT_EQ(got.empty() ? 0 : 1, c.success ? 1 : 0);
    EXPECT_EQ(errors, c.success ? 0 : 1);
    if (c.success) {
      EXPECT_EQ(got, c.body);
      EXPECT_TRUE(log.Has("downloadHandler.text:hello"));
    } else if (c.status == 200) {
      log.ExpectErrorContaining("empty body");
    } else {
      EXPECT_TRUE(log.ExpectError("isHttpError:True,isNetworkError:False"));
      EXPECT_TRUE(log.ExpectError("responseCode:404,error:HTTP 404"));
    }
  }
}

TEST_F(NetWorkTest, DownloadLogMasksTheServiceSecret) {
  LogCapture log;
  server_.SetHandler([](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"Version":2,"AppSecret":"c2VjcmV0"})", "application/json");
  });
  std::string got;
  scene_.StartRoutine(NetWork::Request(
      server_.Base() + "/version.json", [&](const std::string& t) { got = t; }, nullptr));
  ASSERT_TRUE(StepUntil(scene_, [&] { return !got.empty(); }));
  EXPECT_NE(got.find("c2VjcmV0"), std::string::npos);  // the caller gets it as it came
  EXPECT_FALSE(log.HasContaining("c2VjcmV0"));
  // The line is still written, so the value was masked in it and the entry was not simply dropped.
  EXPECT_TRUE(log.HasContaining("downloadHandler.text:"));
}

}  // namespace
