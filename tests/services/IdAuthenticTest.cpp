// The real-name and risk clients: signed bodies in the fixed parameter order, answers and codes,
// time-outs, and the stored identity.
#include "services/IdAuthentic.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "engine/io/SettingsStore.h"
#include "foundation/AES.h"
#include "foundation/Cryption.h"
#include "foundation/TableManager.h"
#include "services/RiskControl.h"
#include "services/SDKManager.h"
#include "standins/WireCipher.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/FakeNative.h"
#include "tests/support/LogCapture.h"

namespace {

using services_test::ScriptServer;
using services_test::StepUntil;
using testing_support::FakeNative;
using testing_support::LogCapture;

constexpr const char* kSecret = "7d389b2bc93cff9d68bd7e64fbd172a7";

// Runs the real-name and risk clients against a local scripted server, with the services they read
// from on the same scene root. Nothing moves until a test steps the scene, so each request is
// followed by StepUntil.
class IdAuthenticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Deploy::Set("NetworkKey", "5c3e9a1f7b2d4e60");
    // The secret kept in the settings is encrypted with this key; a test below decrypts it with
    // the same literal.
    eng::Deploy::Set("SaveKey", "90817263544536271809918273645500");
    native_ = FakeNative::Install();
    // These values reappear in the expected request bodies, such as app_id=12, sub_app_id=3 and
    // analytic_channel=6. Changing one here means changing the bodies too.
    native_->ints = {{"getAppID", 12}, {"getSubAppID", 3}, {"getChannelId", 5}, {"getAnalyticChannelId", 6}};
    native_->strings = {{"getSubPackID", "K"}, {"getDeviceUDID", "dev-1"}, {"getPackageName", "com.x"}};
    scene_.MakeCurrent();
    root_ = scene_.CreateRoot("services");
    root_->AddComponent<SDKManager>();
    TableManager::Init();
    dm_ = root_->AddComponent<DataManager>();
    dm_->Init();
    id_ = root_->AddComponent<IdAuthentic>();
    risk_ = root_->AddComponent<RiskControl>();
    // The base ends in a slash, and the server is still expected to see paths with a single
    // leading one.
    id_->SetUrl(server_.Base() + "/");
    // Frame time runs fast here; a loaded machine must not fake a time-out.
    id_->Timeout = 30;
    risk_->Timeout = 30;
    // Takes the encrypted form, as a downloaded document would carry it, and also writes a copy to
    // the settings that a later test reads back.
    id_->setAppSecret(AES::Encrypt(kSecret));
  }
  void TearDown() override {
    TableManager::Clear();
    // The scene is a member of the fixture, so the global pointer to it must be cleared before it
    // is destroyed.
    eng::Scene::SetCurrent(nullptr);
  }
  // Gives the same answer to every request, whatever its path. The body is captured by value
  // because the handler runs after this call has returned.
  void Reply(const std::string& body) {
    server_.SetHandler(
        [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
  }
  // Builds the expected body independently of the client's own signing. The hash covers the
  // parameters, a colon and the secret, so a=1 becomes a=1&sign= followed by the MD5 of "a=1:"
  // plus the secret. The order of the parameters therefore changes the signature.
  static std::string Signed(const std::string& params) {
    return params + "&sign=" + standins::WireCipher::Md5Hex(params + ":" + kSecret);
  }

  // Declared before the scene, so it outlives the clients that talk to it.
  ScriptServer server_;
  eng::Scene scene_{"test"};
  eng::Node* root_ = nullptr;
  FakeNative* native_ = nullptr;
  DataManager* dm_ = nullptr;
  IdAuthentic* id_ = nullptr;
  RiskControl* risk_ = nullptr;
};

TEST_F(IdAuthenticTest, SigningScheme) {
  // The well-known MD5 of "hello" pins the hash to the standard one in lower-case hex, so the
  // comparison below does not merely check the function against itself.
  EXPECT_EQ(IdAuthentic::GetMD5WithString("hello"), "5d41402abc4b2a76b9719d911017c592");
  EXPECT_EQ(IdAuthentic::GetSendStr("a=1&b=2", "s"), "a=1&b=2&sign=" + IdAuthentic::GetMD5WithString("a=1&b=2:s"));
  EXPECT_EQ(id_->AppSecret(), kSecret);
}

TEST_F(IdAuthenticTest, VerificationAndQueryBodies) {
  LogCapture log;
  Reply(
      R"({"code":0,"data":{"real_name":"张三","id_card":"N","age":30,"status":1,"ids":{"md5_id_card":"m"},"pi":"pi-1"},"msg":""})");
  // 999 ms past a whole second: the time parameter drops them.
  eng::Clock::SetNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(1766000000999LL)));
  // Both requests append here. Their order is open, but they get the same reply, so the checks on
  // the first entry hold whichever arrives first.
  std::vector<IDInfo> answers;
  id_->sendCheckID(
      "张三", "110101199001011234", [&](const IDInfo& i) { answers.push_back(i); }, nullptr);
  id_->sendQuery([&](const IDInfo& i) { answers.push_back(i); }, nullptr);
  ASSERT_TRUE(StepUntil(scene_, [&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[0].pi, "pi-1");
  EXPECT_EQ(answers[0].ids.md5_id_card, "m");
  const std::string guid = dm_->PlayerData()->GUID;
  // The two requests travel on their own connections: they may reach the server in either order.
  const auto seen = server_.seen();
  ASSERT_EQ(seen.size(), 2u);
  // Falls back to the second request when the first does not match, without checking it. The path
  // checks below are what catch a request sent to a wrong address.
  const auto at = [&](const std::string& path) -> const services_test::Seen& {
    return seen[0].path == path ? seen[0] : seen[1];
  };
  const auto& verify = at("/api/open/realNameAuth/v2");
  const auto& query = at("/api/open/queryRealName/v2");
  EXPECT_EQ(verify.path, "/api/open/realNameAuth/v2");
  EXPECT_EQ(verify.Header("Content-Type"), "application/x-www-form-urlencoded");
  // The name is expected as raw UTF-8, without percent-encoding, and the signature is computed
  // over that same raw text.
  EXPECT_EQ(verify.body, Signed("app_id=12&id_card=110101199001011234&player_id=" + guid +
                                "&real_name=张三&sub_app_id=3&sub_pack_id=K"));
  EXPECT_EQ(query.path, "/api/open/queryRealName/v2");
  EXPECT_EQ(query.body, Signed("app_id=12&player_id=" + guid + "&sub_app_id=3&time=1766000000&sub_pack_id=K"));
  EXPECT_TRUE(log.Has("sendCheckID"));
  EXPECT_TRUE(log.Has("sendQuery"));
  EXPECT_FALSE(log.HasContaining(kSecret));
}

// What reaches the caller: code 0 is a success whatever the status; another code goes to the error
// handler; a time-out, a transport failure or an unreadable answer is 1001.
TEST_F(IdAuthenticTest, AnswersAndFailures) {
  struct Case {
    const char* name;
    ScriptServer::Handler handler;
    int code;     // 0: success handler
    bool queued;  // timed out (after 1 s of frames of 0.05 s)
  };
  ScriptServer::Handler hold = server_.Holding();
  const Case cases[] = {
      {"code 0 status 0",
       [](const httplib::Request&, httplib::Response& res) {
         res.set_content(R"({"code":0,"data":{"status":0},"msg":""})", "application/json");
       },
       0, false},
      {"refusal",
       [](const httplib::Request&, httplib::Response& res) {
         res.set_content(R"({"code":4002,"data":null,"msg":"bad sign"})", "application/json");
       },
       4002, false},
      {"http error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; }, 1001, false},
      {"empty answer", [](const httplib::Request&, httplib::Response& res) { res.status = 200; }, 1001, false},
      {"time-out", hold, 1001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    log.AllowErrors();
    server_.SetHandler(c.handler);
    // Only the held request gets the short limit. At 0.05 s a frame it runs out after about 20
    // frames, while the other cases must end through their answer.
    id_->Timeout = c.queued ? 1 : 30;
    // -1 means that no handler has run yet. A success with an unexpected status becomes 99, which
    // matches no case.
    int got = -1;
    id_->sendQuery([&](const IDInfo& i) { got = i.status == 0 ? 0 : 99; }, [&](int32_t code) { got = code; });
    ASSERT_TRUE(StepUntil(
        scene_, [&] { return got != -1; }, 2000, 0.05f));
    EXPECT_EQ(got, c.code);
    // Only the time-out leaves an error to be consumed. An HTTP error or an empty answer gives the
    // caller the same 1001 but queues nothing.
    EXPECT_EQ(id_->ConsumeError().has_value(), c.queued);
    if (c.code == 1001) {
      // The log prefix is what tells the two causes of 1001 apart.
      EXPECT_TRUE(log.HasContaining(c.queued ? "HandleTimeout:" : "HandleResponse:"));
    }
  }
  server_.Release();
}

// A handler that throws is logged with the kind of request; the request ends there (nothing queued,
// not polled again) and is not taken for a network failure.
TEST_F(IdAuthenticTest, AThrowingHandlerEndsOnlyItsRequest) {
  struct Case {
    const char* name;
    const char* answer;
    bool risk;
    const char* line;
  };
  const Case cases[] = {
      {"real-name success", R"({"code":0,"data":{"status":1,"age":30},"msg":""})", false,
       "real-name answer handler failed: boom"},
      {"real-name refusal", R"({"code":4002,"data":null,"msg":"bad sign"})", false,
       "real-name answer handler failed: boom"},
      {"risk pass", R"({"code":0,"msg":""})", true, "risk answer handler failed: boom"},
      {"risk refusal", R"({"code":7,"msg":"no"})", true, "risk answer handler failed: boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Reply(c.answer);
    int calls = 0;
    // Counts before it throws, and serves as both the success and the refusal handler. A client
    // that answered a throwing success by calling the refusal handler would bring the count to 2.
    const auto boom = [&] {
      ++calls;
      throw std::runtime_error("boom");
    };
    if (c.risk) {
      risk_->sendRiskControl([&](const RiskInfo&) { boom(); }, [&](int32_t) { boom(); });
    } else {
      id_->sendQuery([&](const IDInfo&) { boom(); }, [&](int32_t) { boom(); });
    }
    // The pending counts of both clients are added so that one condition serves either kind of
    // request; the unused client contributes 0.
    ASSERT_TRUE(StepUntil(scene_, [&] { return calls > 0 && id_->PendingCount() + risk_->PendingCount() == 0; }));
    // Another 2.5 s of frame time, in which a request still being polled would call its handler
    // again.
    for (int i = 0; i < 10; ++i) scene_.Step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(id_->ConsumeError());
    EXPECT_FALSE(risk_->ConsumeError());
    EXPECT_FALSE(log.HasContaining("HandleResponse:"));
    EXPECT_TRUE(log.ExpectError(c.line));
  }
}

TEST_F(IdAuthenticTest, StoredIdentitySurvivesARestartEncrypted) {
  LogCapture log;
  IDInfo info;
  info.real_name = "李四";
  info.age = 19;
  info.status = 1;
  info.pi = "pi-9";
  id_->setIDInfo(info);
  const std::string stored = eng::Settings().GetString(IdAuthentic::IdKey);
  EXPECT_EQ(stored.find("李四"), std::string::npos);
  // Dropping the copy in memory forces the load to rebuild the identity from the settings.
  id_->idInfo.reset();
  id_->LoadIDInfo();
  ASSERT_TRUE(id_->idInfo);
  EXPECT_EQ(id_->idInfo->real_name, "李四");
  EXPECT_EQ(id_->idInfo->pi, "pi-9");

  eng::Settings().SetString(IdAuthentic::IdKey, "damaged");
  // An identity is still in memory from the load above. A failed load must clear it rather than
  // leave the old one standing.
  id_->LoadIDInfo();
  EXPECT_FALSE(id_->idInfo);
  EXPECT_TRUE(log.ExpectErrorContaining("stored identity unreadable"));
}

// The last good secret is kept for a start whose version check fails: encrypted with the save
// cipher, never in the clear, and a bad one in a later document neither replaces nor erases it.
TEST_F(IdAuthenticTest, TheLastGoodSecretIsKeptEncryptedForALaterStart) {
  LogCapture log;
  const std::string stored = eng::Settings().GetString(IdAuthentic::SecretKey);  // from SetUp
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find(kSecret), std::string::npos);
  // Decrypting with the literal save key shows which cipher and key protect the stored copy, not
  // only that it is unreadable.
  EXPECT_EQ(Cryption("90817263544536271809918273645500").ConductDecrypt(stored), kSecret);

  struct Case {
    const char* name;
    std::string document;  // the encrypted secret of a later document
  };
  const Case cases[] = {
      {"not base64", "%%%"}, {"wrong key", Cryption("0123456789abcdef").ConductEncryption("x")}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused document empties the secret in memory but leaves the stored copy byte for byte as
    // it was. An empty document counts as a failed decryption too and logs the same error.
    EXPECT_FALSE(id_->setAppSecret(c.document));
    EXPECT_EQ(id_->AppSecret(), "");
    EXPECT_TRUE(log.ExpectError("the real-name service secret does not decrypt"));
    EXPECT_EQ(eng::Settings().GetString(IdAuthentic::SecretKey), stored);
  }
  // With no usable secret in memory, the kept one is taken.
  EXPECT_TRUE(id_->LoadAppSecret());
  EXPECT_EQ(id_->AppSecret(), kSecret);
  EXPECT_FALSE(log.HasContaining(kSecret));

  // None kept, or a kept one that does not decrypt: nothing to sign with.
  eng::Settings().SetString(IdAuthentic::SecretKey, "damaged");
  // The load before this one succeeded, so the empty secret below shows that a failed load
  // discards what was in memory.
  EXPECT_FALSE(id_->LoadAppSecret());
  EXPECT_EQ(id_->AppSecret(), "");
  EXPECT_TRUE(log.ExpectError("the stored real-name service secret does not decrypt"));
  eng::Settings().DeleteKey(IdAuthentic::SecretKey);
  // With the key absent the load also reports false, so callers need no separate check for a first
  // start.
  EXPECT_FALSE(id_->LoadAppSecret());
}

TEST_F(IdAuthenticTest, RiskCheckParametersAndCheckType) {
  LogCapture log;
  Reply(R"({"code":0,"msg":""})");
  PlayerData& p = *dm_->PlayerData();
  // A new player is sent as check_type 1 and a returning one as 2; the rest of the body is the
  // same in both rounds.
  for (bool isNew : {true, false}) {
    SCOPED_TRACE(isNew);
    p.IsNewPlayer = isNew;
    // Reset in each round, so the wait ends on this round's answer and the last request seen is
    // the one just sent.
    bool passed = false;
    risk_->sendRiskControl([&](const RiskInfo& r) { passed = r.code == 0 && r.msg.empty(); }, nullptr);
    ASSERT_TRUE(StepUntil(scene_, [&] { return passed; }));
    const auto seen = server_.seen();
    EXPECT_EQ(seen.back().path, "/api/open/riskControl");
    // The player's GUID travels as account here, while the real-name requests send it as
    // player_id.
    EXPECT_EQ(seen.back().body, Signed("account=" + p.GUID +
                                       "&analytic_channel=6&app_id=12&channel_id=5&check_type=" + (isNew ? "1" : "2") +
                                       "&device_id=dev-1&package_name=com.x&sub_app_id=3&sub_pack_id=K"));
  }
  EXPECT_TRUE(log.Has("sendRiskControl"));
}

}  // namespace
