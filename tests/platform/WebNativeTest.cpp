// The phone SDK's stand-in in a page: the desktop stand-in's answers, from the page's settings over
// the web's defaults.
#include "platform/WebNative.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(WebNativeTest, AnswersFromThePagesSettingsOverTheWebsDefaults) {
  struct Case {
    const char* settings;
    const char* subPack;
    const char* wechat;  // WLoginCallBack's answer ("*" any "openid:userid")
    bool tokenFails;
    const char* error;  // expected error line, "" none
  };
  // Empty settings and an empty object both give the defaults without a complaint. "{oops" does
  // not parse and "[1,2]" parses but is no object; both log the same error and fall back to the
  // defaults.
  const Case cases[] = {
      {"", "web", "*", false, ""},
      {"{}", "web", "*", false, ""},
      {R"({"subPackId":"K","wechatOpenId":"o1","wechatUserId":"u1"})", "K", "o1:u1", false, ""},
      {R"({"wechatFails":true,"tokenFails":true})", "web", "", true, ""},
      {"{oops", "web", "*", false, "page sdk settings are not a JSON object: left out"},
      {"[1,2]", "web", "*", false, "page sdk settings are not a JSON object: left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // Set up before WebNative receives the settings, so a complaint is caught from construction
    // on.
    testing_support::LogCapture log;
    eng::Native::Install(std::make_unique<WebNative>(c.settings));
    std::vector<std::pair<std::string, std::string>> got;
    eng::Native::Current().SetReceiver([&](const std::string& m, const std::string& a) { got.push_back({m, a}); });
    auto& n = eng::Native::Current();
    EXPECT_EQ(n.CallString("getSubPackID"), c.subPack);
    EXPECT_EQ(n.CallString("getGameId"), "farm-web");
    EXPECT_TRUE(n.CallBool("checkUpdate"));  // the desktop's defaults under the web's
    n.CallInt("wLogin");
    n.CallInt("getGuardianToken");
    // The two answers are collected from the queue here, in the order of the calls: login first,
    // token second. The size is asserted next because got[0] and got[1] are read after it.
    eng::Native::DeliverQueued();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, "WLoginCallBack");
    // No fixed ids are expected in these rows, so only the colon between the two parts is checked.
    if (std::string(c.wechat) == "*") {
      EXPECT_NE(got[0].second.find(':'), std::string::npos) << got[0].second;
    } else {
      EXPECT_EQ(got[0].second, c.wechat);
    }
    EXPECT_EQ(got[1].first, "GetDrawTokenBack");
    EXPECT_EQ(got[1].second.empty(), c.tokenFails);
    if (*c.error) {
      EXPECT_TRUE(log.ExpectError(c.error));
    }
    // The receiver refers to got, which ends with this pass, so the installed native is taken down
    // first.
    eng::Native::Reset();
  }
}

TEST(WebNativeTest, ARewardedVideoPlaysAsOnTheDesktop) {
  eng::Scene scene("s");
  scene.MakeCurrent();
  eng::Native::Install(std::make_unique<WebNative>(R"({"videoSeconds":0.5})"));
  std::vector<std::string> answers;
  eng::Native::Current().SetReceiver([&](const std::string& m, const std::string& a) {
    // Other messages are ignored, so the count below is of video answers alone.
    if (m == "PlayVideoCallBack") answers.push_back(a);
  });
  eng::Native::Current().CallInt("playVideoAd", {"3"});
  scene.Step(1.f / 60.f);
  EXPECT_NE(scene.FindByPath("DesktopVideoOverlay"), nullptr);
  // The video lasts 0.5 s, which is 30 frames at 1/60 s. One frame has shown the overlay; 40 more
  // make about 0.68 s, enough for it to end and answer once.
  for (int i = 0; i < 40; ++i) scene.Step(1.f / 60.f);
  ASSERT_EQ(answers.size(), 1u);
  // The "3" passed to playVideoAd comes back at the end of the placement id.
  EXPECT_EQ(nlohmann::json::parse(answers[0])["a_placementId"], "desktop-video-3");
  EXPECT_EQ(scene.FindByPath("DesktopVideoOverlay"), nullptr);
  // The scene is a local, so it stops being the current one before it is destroyed.
  eng::Scene::SetCurrent(nullptr);
  eng::Native::Reset();
}

}  // namespace
