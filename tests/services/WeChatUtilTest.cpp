// WeChat binding and withdrawals: the platform steps through the native test double, the game-server
// messages against a scripted loopback server, and the lost-answer retry against the stand-in server.
#include "services/WeChatUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "engine/io/Native.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "services/NetWork.h"
#include "services/SDKManager.h"
#include "standins/Fault.h"
#include "standins/Store.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/standins/ServicesFixture.h"
#include "tests/support/FakeNative.h"
#include "tests/support/LogCapture.h"
#include "ui/Mask.h"

namespace {

using services_test::ScriptServer;
using services_test::StepUntil;
using testing_support::FakeNative;
using testing_support::LogCapture;

// The game's side of both flows, in one scene. Without a localisation manager a tip shows its key.
struct GameSide {
  eng::Scene scene{"test"};
  FakeNative* native = nullptr;
  SDKManager* sdk = nullptr;
  DataManager* dm = nullptr;
  NetWork* net = nullptr;
  Mask* mask = nullptr;
  WeChatUtil* wechat = nullptr;
  std::vector<std::string> tips;
  Tips::Sink previousSink;

  GameSide(const std::string& key, const std::string& url) {
    eng::Deploy::Set("NetworkKey", key);
    eng::Deploy::Set("SaveKey", "90817263544536271809918273645500");
    eng::Clock::SetNowLocal({2026, 12, 22, 10, 0, 0});
    native = FakeNative::Install();
    previousSink = Tips::SetSink([this](const std::string& t) { tips.push_back(t); });
    scene.MakeCurrent();
    eng::Node* root = scene.CreateRoot("services");
    sdk = root->AddComponent<SDKManager>();
    TableManager::Init();
    dm = root->AddComponent<DataManager>();
    dm->Init();
    net = root->AddComponent<NetWork>();
    net->Url = url;
    net->Timeout = 60;  // frame time runs fast here; a loaded machine must not fake a time-out
    eng::Node* maskNode = scene.CreateRoot("mask");
    mask = maskNode->AddComponent<Mask>(maskNode->AddComponent<eng::Image>());
    wechat = scene.CreateRoot("wechat")->AddComponent<WeChatUtil>();
  }
  ~GameSide() {
    Tips::SetSink(previousSink);
    TableManager::Clear();
    eng::Scene::SetCurrent(nullptr);
  }
  PlayerData& player() { return *PlayerData::Current(); }
  void Unbind() {
    player().BindWeChat = false;
    player().OpenId.clear();
    player().UserId.clear();
  }
  // Delivers a native message the way the engine does, between frames.
  void Native(const std::string& method, const std::string& arg) {
    eng::Native::Current().Post(method, arg);
    scene.Step(0);
  }
  bool Step(const std::function<bool()>& pred, float dt = 1.f / 60.f) { return StepUntil(scene, pred, 3000, dt); }
};

// Counts what the caller of WithDraw hears.
struct Outcome {
  int succeeded = 0, failed = 0, lost = 0;
  WeChatUtil::Action Success() {
    return [this] { ++succeeded; };
  }
  WeChatUtil::Action Failure() {
    return [this] { ++failed; };
  }
  WeChatUtil::Action Lost() {
    return [this] { ++lost; };
  }
  int Heard() const { return succeeded + failed + lost; }
};

class WeChatUtilTest : public ::testing::Test {
 protected:
  // Answers every message with this envelope (before a login the cipher passes text through).
  void Answer(const std::string& status, const std::string& msg) {
    const std::string body = nlohmann::json{{"status", status}, {"msg", msg}}.dump();
    server_.SetHandler(
        [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
  }
  std::vector<services_test::Seen> Seen(const std::string& id) {
    std::vector<services_test::Seen> out;
    for (const auto& s : server_.seen())
      if (s.path == "/game/" + id) out.push_back(s);
    return out;
  }
  bool Idle() {
    return game_.Step([this] { return game_.net->PendingCount() == 0; });
  }

  ScriptServer server_;
  GameSide game_{"5c3e9a1f7b2d4e60", server_.Base() + "/game/"};
};

TEST_F(WeChatUtilTest, AStoredIdentityIsSentWithoutANewLoginAndBindsThePlayer) {
  LogCapture log;
  game_.player().OpenId = "o1";
  game_.player().UserId = "u1";
  Answer("success", R"({"success":true})");
  EXPECT_FALSE(game_.wechat->CheckWeChat());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(game_.native->CountOf("wLogin"), 0u);
  const auto sent = Seen("bindwechat");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"userId":"u1","openId":"o1"})");  // declaration order
  EXPECT_EQ(game_.tips, std::vector<std::string>{"BindedWeChat_Success"});
  EXPECT_TRUE(game_.player().BindWeChat);
  game_.dm->LoadPlayerData();
  EXPECT_TRUE(game_.player().BindWeChat);  // saved

  // Bound: nothing more is asked.
  EXPECT_TRUE(game_.wechat->CheckWeChat());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Seen("bindwechat").size(), 1u);
  log.ExpectError("id:bindwechat");
}

TEST_F(WeChatUtilTest, TheLoginAnswerIsStoredOnlyWhenItHasBothIds) {
  struct Case {
    const char* code;
    const char* openId;  // what is stored and sent; "" = nothing stored, nothing sent
    const char* userId;
  } cases[] = {
      {"o2:u2", "o2", "u2"}, {"o3:u3:extra", "o3", "u3"},
      {"", "", ""},          {"o4", "", ""},  // no user id at all
      {":u5", "", ""},       {"o6:", "", ""},
  };
  Answer("success", R"({"success":true})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    LogCapture log;
    game_.Unbind();
    game_.tips.clear();
    const size_t sentBefore = Seen("bindwechat").size();
    game_.wechat->BindWeChat();
    EXPECT_EQ(game_.native->CountOf("wLogin"), static_cast<size_t>(&c - cases + 1));
    game_.Native("WLoginCallBack", c.code);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(game_.player().OpenId, c.openId);
    EXPECT_EQ(game_.player().UserId, c.userId);
    if (*c.openId) {
      const auto sent = Seen("bindwechat");
      ASSERT_EQ(sent.size(), sentBefore + 1);
      EXPECT_EQ(sent.back().body, std::string(R"({"userId":")") + c.userId + R"(","openId":")" + c.openId + R"("})");
      EXPECT_EQ(game_.tips, std::vector<std::string>{"BindedWeChat_Success"});
      log.ExpectError("id:bindwechat");
    } else {
      EXPECT_EQ(Seen("bindwechat").size(), sentBefore);
      EXPECT_EQ(game_.tips, std::vector<std::string>{"BindedWeChat_Fail"});
      EXPECT_FALSE(game_.player().BindWeChat);
    }
  }
}

TEST_F(WeChatUtilTest, ABindingThatIsNotAcceptedKeepsTheIdentityAndLeavesThePlayerUnbound) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    const char* error;  // an error line it provokes besides "id:"
  } cases[] = {
      {"refused", [this] { Answer("success", R"({"success":false,"reason":"taken"})"); }, nullptr},
      {"server failure", [this] { Answer("fail", R"({"errorCode":2004,"errorMsg":"refused","action":1})"); }, nullptr},
      {"unreadable payload", [this] { Answer("success", "not json"); }, "unreadable bindwechat answer"},
      {"HTTP error",
       [this] { server_.SetHandler([](const httplib::Request&, httplib::Response& res) { res.status = 500; }); },
       "net_error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    game_.Unbind();
    game_.player().OpenId = "o1";
    game_.player().UserId = "u1";
    game_.tips.clear();
    c.answer();
    EXPECT_FALSE(game_.wechat->CheckWeChat());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(game_.tips, std::vector<std::string>{"BindedWeChat_Fail"});
    EXPECT_FALSE(game_.player().BindWeChat);
    EXPECT_EQ(game_.player().OpenId, "o1");
    EXPECT_EQ(game_.native->CountOf("wLogin"), 0u);
    log.ExpectError("id:bindwechat");
    if (c.error) {
      EXPECT_TRUE(log.ExpectErrorContaining(c.error));
    }
  }
}

// Each answer ends in exactly one of the two actions and one tip; the server's ad counts are taken
// whenever the answer could be read.
TEST_F(WeChatUtilTest, EveryWithdrawalAnswerIsReportedOnce) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool success;
    int32_t adCoin;  // the player's after the answer (it was 1)
    const char* error;
  } cases[] = {
      {"paid", [this] { Answer("success", R"({"success":true,"adCoin":3,"adCount":9})"); }, true, 3, nullptr},
      {"paid, with a negative ad-coin count",
       [this] { Answer("success", R"({"success":true,"adCoin":-4,"adCount":9})"); }, true, 1,
       "negative adCoin from the server refused: -4"},
      {"refused", [this] { Answer("success", R"({"success":false,"adCoin":7,"adCount":9,"reason":"no"})"); }, false, 7,
       nullptr},
      {"server failure", [this] { Answer("fail", R"({"errorCode":2004,"errorMsg":"refused","action":1})"); }, false, 1,
       nullptr},
      {"unreadable payload", [this] { Answer("success", "{\"success\":tru"); }, false, 1,
       "unreadable withdraw_token answer"},
      {"mistyped payload", [this] { Answer("success", R"({"success":"yes","adCoin":3})"); }, false, 1,
       "unreadable withdraw_token answer"},
      {"HTTP error",
       [this] { server_.SetHandler([](const httplib::Request&, httplib::Response& res) { res.status = 502; }); }, false,
       1, "net_error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    game_.player().AdCoin = 1;
    game_.tips.clear();
    c.answer();
    Outcome heard;
    game_.wechat->WithDraw(2003, heard.Success(), heard.Failure());
    EXPECT_TRUE(game_.mask->Showing());
    EXPECT_EQ(game_.native->CountOf("getGuardianToken"), static_cast<size_t>(&c - cases + 1));
    game_.Native("GetDrawTokenBack", "tok");
    EXPECT_FALSE(game_.mask->Showing());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Seen("withdraw_token").back().body, R"({"withdrawId":"2003","token":"tok"})");
    EXPECT_EQ(heard.succeeded, c.success ? 1 : 0);
    EXPECT_EQ(heard.failed, c.success ? 0 : 1);
    EXPECT_EQ(game_.tips, std::vector<std::string>{c.success ? "withdraw_success" : "withdraw_fail"});
    EXPECT_EQ(game_.player().AdCoin, c.adCoin);
    log.ExpectError("id:withdraw_token");
    if (c.error) {
      EXPECT_TRUE(log.ExpectErrorContaining(c.error));
    }
  }
  EXPECT_EQ(Seen("withdraw_token").size(), std::size(cases));
}

TEST_F(WeChatUtilTest, ATokenThatNeverArrivesFreesTheScreenAndDropsTheWithdrawal) {
  LogCapture log;
  Answer("success", R"({"success":true,"adCoin":0,"adCount":0})");
  Outcome heard;
  game_.wechat->WithDraw(101, heard.Success(), heard.Failure());
  // 19.5 s of frames: still waiting.
  for (int i = 0; i < 39; ++i) game_.scene.Step(0.5f);
  EXPECT_TRUE(game_.mask->Showing());
  EXPECT_TRUE(game_.wechat->Pending());
  game_.scene.Step(0.5f);
  EXPECT_FALSE(game_.mask->Showing());
  EXPECT_FALSE(game_.wechat->Pending());
  // A token that comes after all belongs to nothing.
  game_.Native("GetDrawTokenBack", "late");
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(Seen("withdraw_token").empty());
  EXPECT_EQ(heard.Heard(), 0);
  EXPECT_EQ(game_.tips, std::vector<std::string>{"withdraw_fail"});
}

TEST_F(WeChatUtilTest, AnEmptyTokenEndsTheWaitSilently) {
  LogCapture log;
  Outcome heard;
  game_.wechat->WithDraw(101, heard.Success(), heard.Failure());
  game_.Native("GetDrawTokenBack", "");
  EXPECT_FALSE(game_.mask->Showing());
  EXPECT_FALSE(game_.wechat->Pending());
  // The wait is over: a mask shown later for something else is not taken down by it.
  game_.mask->ShowMask();
  for (int i = 0; i < 50; ++i) game_.scene.Step(0.5f);
  EXPECT_TRUE(game_.mask->Showing());
  EXPECT_EQ(server_.Count(), 0u);
  EXPECT_EQ(heard.Heard(), 0);
  EXPECT_TRUE(game_.tips.empty());
}

TEST_F(WeChatUtilTest, ASecondWithdrawalWhileOneIsOutStartsNothing) {
  LogCapture log;
  Answer("success", R"({"success":true,"adCoin":0,"adCount":0})");
  Outcome first, second, third;
  EXPECT_TRUE(game_.wechat->WithDraw(101, first.Success(), first.Failure()));
  // While the token is awaited...
  EXPECT_FALSE(game_.wechat->WithDraw(201, second.Success(), second.Failure()));
  EXPECT_EQ(game_.native->CountOf("getGuardianToken"), 1u);
  game_.Native("GetDrawTokenBack", "tok");
  // ... and while the request is at the server.
  EXPECT_TRUE(game_.wechat->Busy());
  EXPECT_FALSE(game_.wechat->WithDraw(101, third.Success(), third.Failure()));
  EXPECT_EQ(game_.native->CountOf("getGuardianToken"), 1u);
  ASSERT_TRUE(Idle());
  EXPECT_FALSE(game_.wechat->Busy());
  const auto sent = Seen("withdraw_token");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"withdrawId":"101","token":"tok"})");
  EXPECT_EQ(first.succeeded, 1);
  EXPECT_EQ(second.Heard() + third.Heard(), 0);
  log.ExpectError("id:withdraw_token");
}

TEST_F(WeChatUtilTest, ALostAnswerGoesToTheLostActionWhenThereIsOne) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool lost;  // false: an answer that says nothing was paid
    const char* error;
  } cases[] = {
      {"unreadable payload", [this] { Answer("success", "{\"success\":tru"); }, true,
       "unreadable withdraw_token answer"},
      {"unreadable envelope",
       [this] {
         server_.SetHandler(
             [](const httplib::Request&, httplib::Response& res) { res.set_content("%%", "text/plain"); });
       },
       true, "unreadable answer"},
      {"HTTP error",
       [this] { server_.SetHandler([](const httplib::Request&, httplib::Response& res) { res.status = 503; }); }, false,
       "net_error"},
      {"refused", [this] { Answer("success", R"({"success":false,"adCoin":1,"adCount":9})"); }, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    game_.tips.clear();
    c.answer();
    Outcome heard;
    ASSERT_TRUE(game_.wechat->WithDraw(101, heard.Success(), heard.Failure(), heard.Lost()));
    game_.Native("GetDrawTokenBack", "tok");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(heard.lost, c.lost ? 1 : 0);
    EXPECT_EQ(heard.failed, c.lost ? 0 : 1);
    EXPECT_EQ(heard.succeeded, 0);
    EXPECT_EQ(game_.tips, std::vector<std::string>{c.lost ? "withdraw_checking" : "withdraw_fail"});
    log.ExpectError("id:withdraw_token");
    log.ExpectErrorContaining("net_error");  // an answer with no usable body, when there is one
    if (c.error) {
      EXPECT_TRUE(log.ExpectErrorContaining(c.error));
    }
  }
}

TEST_F(WeChatUtilTest, InAuditModeNothingReachesTheServerAndNoActionRuns) {
  LogCapture log;
  game_.sdk->SetInAudit(true);
  game_.player().OpenId = "o1";
  game_.player().UserId = "u1";
  EXPECT_FALSE(game_.wechat->CheckWeChat());
  Outcome heard;
  game_.wechat->WithDraw(101, heard.Success(), heard.Failure());
  game_.Native("GetDrawTokenBack", "tok");
  EXPECT_FALSE(game_.mask->Showing());
  for (int i = 0; i < 10; ++i) game_.scene.Step(0.1f);
  EXPECT_EQ(server_.Count(), 0u);
  EXPECT_EQ(heard.Heard(), 0);
  EXPECT_FALSE(game_.player().BindWeChat);
}

// Against the stand-in server: bind, earn the ad coins, then withdraw tier 1 while the server's
// answer is lost (paid) or never produced (not paid). The game hears a lost answer either way and keeps
// its balance; the retry with the same number is answered as paid, and the server pays once.
class WeChatUtilServerTest : public testing_support::ServicesFixture {};

TEST_F(WeChatUtilServerTest, ATimedOutWithdrawalIsPaidOnceWhenRetried) {
  struct Case {
    const char* name;
    standins::Fault::Kind fault;
    int paidBeforeRetry;
  } cases[] = {
      {"answer lost after paying", standins::Fault::Kind::Lost, 1},
      {"held before paying", standins::Fault::Kind::Timeout, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options.dataDir = dir.File(std::string("services-") + (c.paidBeforeRetry ? "lost" : "held"));
    Start();
    {
      LogCapture log;
      GameSide game(kNetworkKey, services().GameServerUrl());
      game.Unbind();  // the record of the case before is still stored
      const std::string playerId = "farmer-" + std::to_string(c.paidBeforeRetry);
      bool connected = false;
      game.net->Connect(playerId, [&](bool ok) { connected = ok; });
      ASSERT_TRUE(game.Step([&] { return connected; }));

      EXPECT_FALSE(game.wechat->CheckWeChat());
      game.Native("WLoginCallBack", "open-1:user-1");
      ASSERT_TRUE(game.Step([&] { return game.player().BindWeChat; }));
      for (int i = 0; i < 2; ++i) game.net->Send("addadcount", R"({"adType":1})", [](const std::string&) {});
      ASSERT_TRUE(game.Step([&] { return game.net->PendingCount() == 0; }));

      // The first attempt: the client gives up after its time-out.
      services().SetFault("withdraw_token", standins::Fault{c.fault, 5000, 1});
      game.net->Timeout = 1;
      Outcome first;
      game.wechat->WithDraw(101, first.Success(), first.Failure(), first.Lost());
      game.Native("GetDrawTokenBack", "tok-1");
      // Frames without time until the server has had the message, so the time-out comes after it.
      if (c.paidBeforeRetry) {
        ASSERT_TRUE(game.Step([&] { return services().store().CountWithdrawals(playerId) == 1; }, 0));
      }
      ASSERT_TRUE(game.Step([&] { return first.Heard() > 0; }));
      // The game cannot know whether it was paid: the result is being checked.
      EXPECT_EQ(first.lost, 1);
      EXPECT_EQ(first.Heard(), 1);
      EXPECT_EQ(game.tips.back(), "withdraw_checking");
      EXPECT_EQ(game.player().AdCoin, 0);  // no answer: the local counts are as they were
      EXPECT_EQ(services().store().CountWithdrawals(playerId), c.paidBeforeRetry);

      // The retry with the same number: answered as paid, paid once in all.
      game.net->Timeout = 60;
      Outcome retry;
      game.wechat->WithDraw(101, retry.Success(), retry.Failure());
      game.Native("GetDrawTokenBack", "tok-2");
      ASSERT_TRUE(game.Step([&] { return retry.Heard() > 0; }));
      EXPECT_EQ(retry.succeeded, 1);
      EXPECT_EQ(retry.failed, 0);
      EXPECT_EQ(first.Heard(), 1);
      EXPECT_EQ(game.tips.back(), "withdraw_success");
      EXPECT_EQ(std::count(game.tips.begin(), game.tips.end(), "withdraw_success"), 1);
      EXPECT_EQ(game.player().AdCoin, 2);
      EXPECT_EQ(services().store().CountWithdrawals(playerId), 1);
      // Nothing stuck: no mask, no withdrawal waiting, no request pending.
      EXPECT_FALSE(game.mask->Showing());
      EXPECT_FALSE(game.wechat->Pending());
      EXPECT_EQ(game.net->PendingCount(), 0u);
      log.ExpectErrorContaining("id:");
      log.ExpectErrorContaining("net_error");
    }
  }
}

}  // namespace
