// The desktop stand-in of the phone SDK: answers from a profile and its defaults, and the
// asynchronous answers delivered later as messages.
#include "platform/DesktopNative.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Checks the desktop replacement of the phone SDK. Direct calls answer at once from defaults or a
// JSON profile, while video, login and token answers come later as messages with a name and an
// argument. Received collects these in order; Listen() registers on the native installed at that
// moment and captures `this`, so it is called after Install and the object must live as long as
// messages can arrive. Video answers are driven by scene steps, the others by DeliverQueued().
struct Received {
  std::vector<std::pair<std::string, std::string>> messages;
  void Listen() {
    eng::Native::Current().SetReceiver([this](const std::string& m, const std::string& a) {
      messages.push_back({m, a});
    });
  }
};

TEST(DesktopNativeTest, DefaultsAreANormalBuildThatChecksForUpdates) {
  DesktopNative n;
  EXPECT_TRUE(n.CallBool("checkUpdate"));
  EXPECT_FALSE(n.CallBool("checkAudit"));
  EXPECT_EQ(n.CallString("auditTime"), "2000-01-01");
  EXPECT_EQ(n.CallInt("getAppID"), 1);
  EXPECT_FALSE(n.CallString("getGameId").empty());
  // The device id is made once and kept.
  const std::string device = n.CallString("getDeviceUDID");
  // A result of 0 means the id starts with the prefix.
  EXPECT_EQ(device.rfind("desktop-", 0), 0u);
  // A second instance gives the same id, so it has to be kept outside the object.
  EXPECT_EQ(DesktopNative().CallString("getDeviceUDID"), device);
}

TEST(DesktopNativeTest, ProfileOverridesAndFileErrors) {
  testing_support::TempDir dir;
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is loaded.
  std::ofstream(dir.File("p.json")) << R"({"appId":12,"checkAudit":true,"subPackId":"K","deviceId":"d-1"})";
  DesktopNative n(DesktopNative::LoadProfile(dir.File("p.json")));
  EXPECT_EQ(n.CallInt("getAppID"), 12);
  EXPECT_TRUE(n.CallBool("checkAudit"));
  EXPECT_EQ(n.CallString("getSubPackID"), "K");
  EXPECT_EQ(n.CallString("getDeviceUDID"), "d-1");
  std::ofstream(dir.File("bad.json")) << "{oops";
  // Broken JSON and a missing file must both surface as std::runtime_error, which the JSON
  // library's own exceptions do not derive from.
  EXPECT_THROW(DesktopNative::LoadProfile(dir.File("bad.json")), std::runtime_error);
  EXPECT_THROW(DesktopNative::LoadProfile(dir.File("missing.json")), std::runtime_error);

  const char* argv[] = {"farm", "--sdk-profile", "/x/p.json"};
  EXPECT_EQ(DesktopNative::ProfilePath(3, const_cast<char**>(argv)), "/x/p.json");
}

TEST(DesktopNativeTest, VideoPlaysBehindAnOverlayThenCompletesOrFails) {
  testing_support::LogCapture log;
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    eng::Scene scene("s");
    scene.MakeCurrent();
    eng::Native::Install(std::make_unique<DesktopNative>(nlohmann::json{{"videoSeconds", 1.0}, {"videoFails", fails}}));
    Received r;
    r.Listen();
    eng::Native::Current().CallInt("playVideoAd", {"9"});
    scene.Step(1.f / 60.f);
    EXPECT_NE(scene.FindByPath("DesktopVideoOverlay"), nullptr);
    // Together with the step above this makes 51 steps, 0.85 s of a 1 s video; the 20 that follow
    // reach about 1.18 s.
    for (int i = 0; i < 50; ++i) scene.Step(1.f / 60.f);
    EXPECT_TRUE(r.messages.empty());  // still "playing"
    for (int i = 0; i < 20; ++i) scene.Step(1.f / 60.f);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].first, "PlayVideoCallBack");
    if (fails) {
      // A failed video sends the same message as a watched one; the empty argument is what tells
      // them apart.
      EXPECT_EQ(r.messages[0].second, "");
    } else {
      const auto info = nlohmann::ordered_json::parse(r.messages[0].second);
      EXPECT_EQ(info.size(), 22u);
      EXPECT_EQ(info["a_placementId"], "desktop-video-9");
    }
    EXPECT_EQ(scene.FindByPath("DesktopVideoOverlay"), nullptr);
    // The scene is local to this pass of the loop, so it must not stay the current one after it is
    // destroyed.
    eng::Scene::SetCurrent(nullptr);
    eng::Native::Reset();
  }
}

TEST(DesktopNativeTest, WeChatIdentityAndWithdrawalTokens) {
  eng::Native::Install(std::make_unique<DesktopNative>());
  Received r;
  r.Listen();
  eng::Native::Current().CallInt("wLogin");
  eng::Native::Current().CallInt("getGuardianToken");
  // Asked twice so that the two tokens can be compared: each request has to give a new one.
  eng::Native::Current().CallInt("getGuardianToken");
  // No scene is stepping here, so the queued answers are handed over explicitly, in the order of
  // the calls.
  eng::Native::DeliverQueued();
  ASSERT_EQ(r.messages.size(), 3u);
  EXPECT_EQ(r.messages[0].first, "WLoginCallBack");
  EXPECT_TRUE(std::regex_match(r.messages[0].second, std::regex("[^:]+:[^:]+")));
  EXPECT_EQ(r.messages[1].first, "GetDrawTokenBack");
  EXPECT_EQ(r.messages[1].second.size(), 32u);
  EXPECT_NE(r.messages[1].second, r.messages[2].second);
  eng::Native::Reset();
}

}  // namespace
