// The platform bridge: native names and arguments, the rewarded-video flow with its bookkeeping and
// report, the other ads, WeChat login, the withdrawal token, getAs and the audit decision.
#include "services/SDKManager.h"

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "engine/io/Native.h"
#include "engine/io/SettingsStore.h"
#include "foundation/AuditMode.h"
#include "foundation/Cryption.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "services/NetWork.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/FakeNative.h"
#include "tests/support/LogCapture.h"
#include "ui/Mask.h"

namespace {

using services_test::ScriptServer;
using services_test::StepUntil;
using testing_support::FakeNative;
using testing_support::LogCapture;

// Set as the deployed network key in SetUp and used again to encrypt the getAs answer, so both
// sides of that test agree on one key.
constexpr const char* kKey = "5c3e9a1f7b2d4e60";

// Each test gets fresh components on one scene, a scripted native side and a loopback server.
// Tests drive sdk_, then look at four places for the effect: calls recorded by native_, texts in
// tips_, the mask, and the requests the server has seen.
class SDKManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Deploy::Set("NetworkKey", kKey);
    eng::Deploy::Set("SaveKey", "90817263544536271809918273645500");
    // The audit cases depend on this moment: at 10:00 on 22 December 2026 the midnight of that
    // date is past, while 23 December is still ahead.
    eng::Clock::SetNowLocal({2026, 12, 22, 10, 0, 0});
    native_ = FakeNative::Install();
    // The sink captures this fixture, so TearDown must put the previous one back before the
    // fixture is destroyed.
    previousSink_ = Tips::SetSink([this](const std::string& t) { tips_.push_back(t); });
    scene_.MakeCurrent();
    root_ = scene_.CreateRoot("services");
    sdk_ = root_->AddComponent<SDKManager>();
    root_->AddComponent<LocalizationManager>();
    TableManager::Init();
    dm_ = root_->AddComponent<DataManager>();
    dm_->Init();
    net_ = root_->AddComponent<NetWork>();
    net_->Url = server_.Base() + "/game/";
    net_->Timeout = 60;  // frame time runs fast here; a loaded machine must not fake a time-out
    // Answers any path with a success envelope around an empty object, so a report completes
    // without a handler of its own.
    server_.SetHandler([](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"status":"success","msg":"{}"})", "text/plain");
    });
    eng::Node* maskNode = scene_.CreateRoot("mask");
    mask_ = maskNode->AddComponent<Mask>(maskNode->AddComponent<eng::Image>());
  }
  // Runs before the members are destroyed, so the current-scene pointer is cleared while scene_
  // still exists and never dangles.
  void TearDown() override {
    Tips::SetSink(previousSink_);
    TableManager::Clear();
    eng::Scene::SetCurrent(nullptr);
  }

  // The body of each "addadcount" the server received.
  std::vector<nlohmann::ordered_json> Reports() {
    // Parsed as ordered JSON because one test checks which key comes first; plain JSON would sort
    // the keys. The server hands out a copy of its list under its lock, so its thread may go on
    // recording meanwhile.
    std::vector<nlohmann::ordered_json> out;
    for (const auto& s : server_.seen())
      if (s.path == "/game/addadcount") out.push_back(nlohmann::ordered_json::parse(s.body));
    return out;
  }

  // Declared before the scene and so destroyed after it: the components are gone when the server's
  // destructor resets the HTTP client and joins its thread.
  ScriptServer server_;
  eng::Scene scene_{"test"};
  eng::Node* root_ = nullptr;
  FakeNative* native_ = nullptr;
  SDKManager* sdk_ = nullptr;
  DataManager* dm_ = nullptr;
  NetWork* net_ = nullptr;
  Mask* mask_ = nullptr;
  std::vector<std::string> tips_;
  Tips::Sink previousSink_;
};

TEST_F(SDKManagerTest, CoolDownRefusesTheVideoWithTheSecondsLeft) {
  LogCapture log;
  struct Case {
    float cd;
    const char* tip;  // nullptr: the request goes to the native side
  };
  // A remaining time is rounded up to whole seconds: 2.2 becomes 3 and 0.1 becomes 1, so the
  // player is never told 0. Zero or a negative rest lets the request through. The third case's
  // video is never answered, so the fourth also shows that an unanswered request does not block
  // the next.
  const Case cases[] = {
      {2.2f, "视频冷却中，请3秒后再试"}, {0.1f, "视频冷却中，请1秒后再试"}, {0.0f, nullptr}, {-4.0f, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cd);
    tips_.clear();
    native_->calls.clear();
    dm_->SetADCDTimes(c.cd);
    sdk_->PlayVideoAd(AdType::Roulette, [] {});
    if (c.tip) {
      EXPECT_EQ(tips_, std::vector<std::string>{c.tip});
      EXPECT_EQ(native_->CountOf("playVideoAd"), 0u);
      EXPECT_FALSE(mask_->Showing());
      EXPECT_FALSE(sdk_->HasPendingVideo());
    } else {
      EXPECT_TRUE(tips_.empty());
      ASSERT_EQ(native_->CountOf("playVideoAd"), 1u);
      // The ad kind crosses to the native side as text: Roulette goes over as "2".
      EXPECT_EQ(native_->CallsOf("playVideoAd")[0].args, (eng::Native::Args{"2"}));
      EXPECT_TRUE(mask_->Showing());
    }
  }
}

// A completed video counts on the record (ordinary ads only), is reported with its kind, restarts the
// cool-down, saves and then rewards; the native answer arrives as a queued message.
TEST_F(SDKManagerTest, CompletedVideoIsCountedReportedAndRewarded) {
  LogCapture log;
  struct Case {
    AdType type;
    int32_t dailyBefore;
    int32_t coinGain, dailyGain, countGain;
    // The adType expected in the report: 1 for an ordinary ad, 2 for both withdrawal kinds.
    int32_t sync;
  };
  const Case cases[] = {
      {AdType::Normal, 0, 1, 1, 1, 1},
      {AdType::Normal, 50, 0, 0, 1, 1},  // the day's ad coins are used up
      {AdType::ADWithDrawVideoHB, 3, 0, 0, 0, 2},
      {AdType::ADWithDrawVideoTL, 3, 0, 0, 0, 2},
  };
  // The server's list grows across the cases, so this counts the reports already checked and is
  // the index of the next one.
  size_t reports = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // A reference to the live record, which the callback changes; the copy taken below holds the
    // values to compare against.
    PlayerData& p = *dm_->PlayerData();
    p.DailyAdCoin = c.dailyBefore;
    const PlayerData before = p;
    // The previous case's completion left 3 seconds of cool-down, which would refuse this request.
    dm_->SetADCDTimes(0);
    int rewarded = 0;
    sdk_->PlayVideoAd(c.type, [&] { ++rewarded; });
    eng::Native::Current().Post("PlayVideoCallBack", R"({"a_showId":"s-1","a_ecpm":"1.5","a_channel":4})");
    // Delivers the queued message with no frame time, so the cool-down can be compared with its
    // full 3 seconds below.
    scene_.Step(0);
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(mask_->Showing());
    EXPECT_EQ(p.AdCoin - before.AdCoin, c.coinGain);
    EXPECT_EQ(p.DailyAdCoin - before.DailyAdCoin, c.dailyGain);
    EXPECT_EQ(p.AdConut - before.AdConut, c.countGain);
    EXPECT_EQ(p.TotalADCount - before.TotalADCount, c.countGain);
    EXPECT_EQ(p.videoNum, before.videoNum + 1);
    EXPECT_FLOAT_EQ(dm_->ADCDTimes(), 3.0f);
    // Saved: the stored record has the new counters.
    const std::string stored = eng::Settings().GetString(DataManager::PlayerKey);
    EXPECT_EQ(DataManager::ReadPlayerData(dm_->decrypt(stored)).AdConut, p.AdConut);

    // The report travels over real HTTP, so frames are stepped until one more than before has
    // arrived.
    ASSERT_TRUE(StepUntil(scene_, [&] { return Reports().size() == reports + 1; }));
    const nlohmann::ordered_json r = Reports()[reports++];
    EXPECT_EQ(r["adType"], c.sync);
    EXPECT_EQ(r["aAdInfo"]["a_showId"], "s-1");
    EXPECT_EQ(r["aAdInfo"]["a_channel"], 4);
    // The message carried three fields, yet the report has 22, beginning with one the message
    // lacks: its layout does not depend on what the native side sent.
    EXPECT_EQ(r["aAdInfo"].size(), 22u);
    EXPECT_EQ(r["aAdInfo"].begin().key(), "a_networkFirmId");
  }
  EXPECT_TRUE(log.Has("reward video success"));
  EXPECT_TRUE(log.ExpectError("id:addadcount"));
}

TEST_F(SDKManagerTest, FailedVideoDropsTheCallback) {
  LogCapture log;
  int rewarded = 0;
  const int32_t count = dm_->PlayerData()->AdConut;
  sdk_->PlayVideoAd(AdType::Sign, [&] { ++rewarded; });
  // Called directly, so it takes effect without a frame. An empty answer means failure: the mask
  // goes, a tip appears and the waiting callback is forgotten.
  sdk_->PlayVideoCallBack("");
  EXPECT_FALSE(mask_->Showing());
  EXPECT_EQ(tips_, std::vector<std::string>{"视频播放失败，请稍后再试"});
  EXPECT_TRUE(log.Has("reward video fail"));
  sdk_->PlayVideoCallBack(R"({"a_showId":"late"})");  // nothing was asked for since
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(dm_->PlayerData()->AdConut, count + 1);  // a late completion still counts, rewards nothing
  EXPECT_TRUE(log.ExpectError("id:addadcount"));
}

TEST_F(SDKManagerTest, OutgoingCallsUseTheNativeNames) {
  // The values differ from one another, so a getter asking for the wrong native name would fail.
  native_->ints = {{"getAppID", 12}, {"getSubAppID", 3}, {"getChannelId", 5}, {"getAnalyticChannelId", 6}};
  native_->strings = {{"getSubPackID", "K"}, {"getDeviceUDID", "dev"},      {"getPackageName", "pkg"},
                      {"getGameId", "g"},    {"getVersionURL", "http://v"}, {"auditTime", "2027-01-01"}};
  native_->bools = {{"checkUpdate", true}, {"checkAudit", true}, {"isWAppInstalled", true}};
  EXPECT_EQ(sdk_->GetAppID(), 12);
  EXPECT_EQ(sdk_->GetSubAppID(), 3);
  EXPECT_EQ(sdk_->GetChannelID(), 5);
  EXPECT_EQ(sdk_->GetAnalyticChannel(), 6);
  EXPECT_EQ(sdk_->GetSubPackID(), "K");
  EXPECT_EQ(sdk_->GetDeviceID(), "dev");
  EXPECT_EQ(sdk_->GetPackageName(), "pkg");
  EXPECT_EQ(sdk_->GetGameId(), "g");
  EXPECT_EQ(sdk_->GetVersionURL(), "http://v");
  EXPECT_EQ(sdk_->GetAuditTime(), "2027-01-01");
  EXPECT_TRUE(sdk_->BeCheckUpdate());
  EXPECT_TRUE(sdk_->BeCheckAudit());
  EXPECT_TRUE(sdk_->isWAppInstalled());
  // Drops the getters' calls, so that index 0 below is clickLogin.
  native_->calls.clear();
  sdk_->ClickLogin();
  sdk_->SDKLogin("guid");
  sdk_->GameEntrance();
  sdk_->Guide(1);
  sdk_->LevelUp(7);
  sdk_->GameQuit();
  sdk_->PlayBannerAd();
  sdk_->CloseBannerAd();
  sdk_->ShowRecommendationList();
  sdk_->GetDrawToken();
  // Order matters, as the lists are compared index by index. Several native names differ from the
  // method's: GameQuit sends "exit", PlayBannerAd "showBannerAd" and GetDrawToken
  // "getGuardianToken". Numbers go as text.
  const std::vector<std::pair<std::string, eng::Native::Args>> expected = {
      {"clickLogin", {}},      {"SDKLogin", {"guid"}}, {"gameEntrance", {}},
      {"guide", {"1"}},        {"levelUp", {"7"}},     {"exit", {}},
      {"showBannerAd", {}},    {"closeBannerAd", {}},  {"showRecommendationList", {}},
      {"getGuardianToken", {}}};
  ASSERT_EQ(native_->calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(native_->calls[i].name, expected[i].first);
    EXPECT_EQ(native_->calls[i].args, expected[i].second);
  }
}

TEST_F(SDKManagerTest, FeedAdClosesOncePerAd) {
  sdk_->PlayFeedAd();
  sdk_->CloseFeedAd();
  // With no feed ad open any more, the second close must not reach the native side.
  sdk_->CloseFeedAd();
  EXPECT_EQ(native_->CountOf("closeFeedAd"), 1u);
}

TEST_F(SDKManagerTest, WeChatLoginAndTokenMessages) {
  LogCapture log;
  std::vector<std::string> logins;
  sdk_->WLogin([&](const std::string& code) { logins.push_back(code); });
  EXPECT_EQ(native_->CountOf("wLogin"), 1u);
  eng::Native::Current().Post("WLoginCallBack", "oid:uid");
  // Both messages are delivered in the same step, in order; the first uses up the login callback,
  // so "again" finds none.
  eng::Native::Current().Post("WLoginCallBack", "again");  // nothing pending any more
  scene_.Step(0);
  EXPECT_EQ(logins, std::vector<std::string>{"oid:uid"});
  EXPECT_TRUE(log.Has("wlogin"));

  std::vector<std::string> tokens;
  // Unlike the login callback, this handler stays set after an answer: it hears both tokens, the
  // empty one included.
  sdk_->SetDrawTokenHandler([&](const std::string& t) { tokens.push_back(t); });
  // Shown by hand, so that the token answer has a mask to take down.
  mask_->ShowMask();
  sdk_->GetDrawTokenBack("");
  EXPECT_FALSE(mask_->Showing());
  sdk_->GetDrawTokenBack("tok");
  EXPECT_EQ(tokens, (std::vector<std::string>{"", "tok"}));
}

TEST_F(SDKManagerTest, GetAsIsDecryptedWithTheNetworkKey) {
  LogCapture log;
  native_->strings["getAs"] = Cryption(kKey).ConductEncryption("账户-42");
  EXPECT_EQ(sdk_->GetAs(), "账户-42");
  // An answer that cannot be decoded gives an empty string and an error line.
  native_->strings["getAs"] = "not base64!";
  EXPECT_EQ(sdk_->GetAs(), "");
  log.ExpectErrorContaining("getAs");
}

TEST_F(SDKManagerTest, AuditDecisionFromTheStoredFlagOrTheAuditDate) {
  struct Case {
    const char* name;
    int stored;  // -1: nothing stored
    const char* date;
    bool expected;
  };
  // A stored flag wins over the date in both directions: 0 with a future date is off, 1 with a
  // past date is on. Without a flag, audit lasts until the date's midnight. The last date would
  // lie in the future if it could be read; unreadable counts as not in audit.
  const Case cases[] = {
      {"stored 0 beats a future date", 0, "2027-01-01", false},
      {"stored 1", 1, "2000-01-01", true},
      {"future date", -1, "2026-12-23", true},
      {"today's midnight has passed", -1, "2026-12-22", false},
      {"unreadable date", -1, "22/12/2027", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    log.AllowErrors();
    // A new in-memory store for each case, so a flag stored by an earlier one cannot decide this
    // one.
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    if (c.stored >= 0) eng::Settings().SetInt(DataManager::InAuditKey, c.stored);
    native_->strings["auditTime"] = c.date;
    // Starts from off, so an expected true can come only from CheckAuditTime.
    sdk_->SetInAudit(false);
    sdk_->CheckAuditTime();
    EXPECT_EQ(sdk_->InAudit(), c.expected);
    EXPECT_EQ(AuditMode::On(), c.expected);
  }
}

// The rest of the game reads audit mode from AuditMode: it follows the registered bridge only, and is
// off again once a bridge goes (as it was when the game looked the bridge up).
TEST_F(SDKManagerTest, AuditModeFollowsTheRegisteredBridgeAndEndsWithIt) {
  sdk_->SetInAudit(true);
  EXPECT_TRUE(AuditMode::On());
  {
    LogCapture log;
    // A second bridge is reported as a duplicate and does not take over: switching its own audit
    // off leaves AuditMode on. It is destroyed with this node at the end of the block.
    eng::Node other("other");
    other.AddComponent<SDKManager>()->SetInAudit(false);
    EXPECT_TRUE(log.ExpectError("Multi objects of singleton behaviour type SDKManager has been created.Count:2"));
    EXPECT_TRUE(AuditMode::On());
  }
  // sdk_ still exists with its audit set, but the end of the second bridge has cleared the
  // registration, so AuditMode reads off and no bridge counts as running.
  EXPECT_FALSE(AuditMode::On());
  EXPECT_FALSE(SDKManager::Running());
}

TEST_F(SDKManagerTest, UnknownMessageIsLoggedAndDropped) {
  LogCapture log;
  eng::Native::Current().Post("NoSuchCallBack", "x");
  // Posting only queues the message; the name is looked up, and the error logged, when the frame
  // delivers it.
  scene_.Step(0);
  EXPECT_TRUE(log.ExpectError("unknown native message: NoSuchCallBack"));
}

}  // namespace
