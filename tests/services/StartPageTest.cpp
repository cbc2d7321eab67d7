// Parts of the boot controller that are plain rules: the bar's crawl and the main-scene load, the
// update address check, and the region answer. The sequence itself runs in tests/integration.
#include "scenes/GameRoot.h"
#include "services/StartPage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "common/Deploy.h"
#include "engine/io/Http.h"
#include "engine/io/Native.h"
#include "engine/io/SettingsStore.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "scenes/StartScene.h"
#include "services/SDKManager.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "ui/SceneLoader.h"

namespace {

TEST(StartPageTest, BarCreepsToEachTargetAndLoadsMainOnceFull) {
  testing_support::LogCapture log;
  int mainLoads = 0;
  SceneLoader::ClearRegistry();
  SceneLoader::Register(SceneLoader::MAIN, [&](eng::Scene&) { ++mainLoads; });
  GameRoot game({.server = false});
  eng::Node root("start");
  StartPage::Widgets w;
  w.ProgressSlider = root.CreateChild("bar")->AddComponent<eng::Image>();
  StartPage* page = root.AddComponent<StartPage>(w);

  page->SetProgress(0.3f);
  int frames = 0;
  while (page->currentProgress() < 0.3f && frames < 1000) {
    page->Update(1.f / 60.f);
    ++frames;
  }
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 31);
  const float held = page->currentProgress();
  for (int i = 0; i < 10; ++i) page->Update(1.f / 60.f);
  EXPECT_FLOAT_EQ(page->currentProgress(), held);  // never past the first step not below the target
  EXPECT_FLOAT_EQ(w.ProgressSlider->node().size.x, StartPage::kBarWidth * held);
  EXPECT_FLOAT_EQ(w.ProgressSlider->node().size.y, StartPage::kBarHeight);

  page->SetProgress(1.0f);
  while (!page->mainLoaded() && frames < 1000) {
    page->Update(1.f / 60.f);
    ++frames;
  }
  EXPECT_TRUE(page->mainLoaded());
  EXPECT_GE(page->currentProgress(), 1.0f);
  EXPECT_EQ(mainLoads, 1);
  for (int i = 0; i < 5; ++i) page->Update(1.f / 60.f);
  EXPECT_EQ(mainLoads, 1);
  SceneLoader::CloseAll();
  SceneLoader::ClearRegistry();
}

// Only an http or https address reaches the platform's opener, as it was given; anything else is
// refused before the native call. What the platform answers is what the caller hears.
TEST(StartPageTest, OnlyHttpAddressesReachThePlatformsOpener) {
  struct Case {
    const char* url;
    bool safe;
  };
  const Case cases[] = {
      {"https://example.invalid/farm.apk", true},
      {"HTTP://EXAMPLE.INVALID/", true},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.invalid/a b", false},
      {"https://example.invalid/\n", false},
      {"", false},
  };
  auto* native = testing_support::FakeNative::Install();
  native->bools["openURL"] = true;
  eng::Node services("services");
  services.AddComponent<SDKManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    testing_support::LogCapture log;
    native->calls.clear();
    EXPECT_EQ(StartPage::IsSafeUrl(c.url), c.safe);
    EXPECT_EQ(StartPage::OpenURL(c.url), c.safe);
    const auto calls = native->CallsOf("openURL");
    if (c.safe) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].args, eng::Native::Args{c.url});
    } else {
      EXPECT_TRUE(calls.empty());
      EXPECT_TRUE(log.ExpectErrorContaining("update address refused"));
    }
  }
  native->bools["openURL"] = false;  // the platform could not start its opener
  EXPECT_FALSE(StartPage::OpenURL("https://example.invalid/farm.apk"));
  EXPECT_EQ(native->CountOf("openURL"), 1u);
}

// A data folder that cannot keep anything is said on screen when the game starts, and the boot waits
// for the player's OK before it goes on (in memory). A store that works shows nothing.
TEST(StartPageTest, AStoreThatCannotKeepDataIsAcknowledgedBeforeTheBoot) {
  struct Case {
    const char* name;
    bool broken;
  };
  const Case cases[] = {{"store under a regular file", true}, {"working store", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    std::ofstream(dir.File("file")) << "not a folder";
    const std::string path = c.broken ? dir.File("file/settings.db") : dir.File("settings.db");
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(path));
    EXPECT_EQ(eng::Settings().ok(), !c.broken);
    if (c.broken) {
      EXPECT_TRUE(log.ExpectErrorContaining("stored settings: cannot keep the settings in " + path));
    }
    eng::Deploy::Set("SaveKey", "90817263544536271809918273645500");
    eng::Deploy::Set("NetworkKey", "5c3e9a1f7b2d4e60");
    services_test::ScriptServer server;  // holds the login: nothing answers while the test looks
    server.SetHandler(server.Holding());
    eng::Deploy::Set("GameServerUrl", server.Base() + "/game/");
    auto* native = testing_support::FakeNative::Install();
    native->bools["checkUpdate"] = false;  // straight to the game-server login once the boot runs
    {
      testing_support::Harness h;
      GameRoot root(&h.scene(), {});
      StartPage* page = StartScene::Build(h.scene()).startPage;
      h.StepFrames(30);
      if (c.broken) {
        // (no ASSERT in here: the clean-up below must run for the tests after this one)
        EXPECT_TRUE(h.IsVisible("start/TipsObj"));
        const std::string text = h.TextOf("start/TipsObj/Panel/Tips");
        EXPECT_EQ(text, LocalizationManager::LookupFormat("save_unavailable", path));
        EXPECT_NE(text.find(path), std::string::npos);      // says where
        EXPECT_EQ(page->state(), StartPage::State::Start);  // nothing goes on until the OK
        EXPECT_FLOAT_EQ(page->progress(), 0.0f);
        EXPECT_FALSE(h.Screenshot("start_save_unavailable").empty());
        EXPECT_TRUE(h.Click("start/TipsObj/Panel/SureTipBtn"));
        h.StepFrames(1);
        EXPECT_FALSE(h.IsVisible("start/TipsObj"));
        // The game plays on with the settings in memory.
        EXPECT_TRUE(eng::Settings().SetString("probe", "kept in memory"));
        EXPECT_EQ(eng::Settings().GetString("probe"), "kept in memory");
      } else {
        EXPECT_FALSE(h.IsVisible("start/TipsObj"));
      }
      EXPECT_FLOAT_EQ(page->progress(), 0.8f);  // the login is under way
      EXPECT_TRUE(log.ExpectError("id:connect"));
      SceneLoader::CloseAll();
    }
    TableManager::Clear();
    eng::Http::Reset();
    eng::Native::Reset();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
  }
}

TEST(StartPageTest, RegionAnswer) {
  struct Case {
    const char* status;
    const char* country;
    const char* region;
    bool inChina;
  };
  const Case cases[] = {{"success", "China", "Beijing", true},
                        {"fail", "China", "Beijing", false},
                        {"success", "china", "Beijing", false},
                        {"success", "Japan", "Tokyo", false}};
  const std::vector<std::string> regions{"Beijing", "Shanghai"};
  const std::vector<std::string> none;
  for (const Case& c : cases) {
    StartPage::IPInfo info{c.status, c.country, "127.0.0.1", c.region};
    EXPECT_EQ(info.IsInChina(), c.inChina) << c.status << c.country;
  }
  StartPage::IPInfo beijing{"success", "China", "", "Beijing"};
  StartPage::IPInfo hubei{"success", "China", "", "Hubei"};
  EXPECT_TRUE(beijing.needCheckID(&regions));
  EXPECT_FALSE(hubei.needCheckID(&regions));
  EXPECT_FALSE(beijing.needCheckID(&none));
  EXPECT_FALSE(beijing.needCheckID(nullptr));
}

}  // namespace

// The start panels' texts as the player reads them (for a look at the screenshots): the longest is
// the damaged store's, with a long path in it.
TEST(StartPageTest, TheStartPanelsFitTheirTexts) {
  testing_support::LogCapture log;
  auto* native = testing_support::FakeNative::Install();
  native->bools["checkUpdate"] = false;
  services_test::ScriptServer server;
  server.SetHandler(server.Holding());
  eng::Deploy::Set("GameServerUrl", server.Base() + "/game/");
  {
    testing_support::Harness h;
    GameRoot root(&h.scene(), {});
    StartScene::Build(h.scene());
    h.StepFrames(2);
    const std::pair<const char*, std::string> panels[] = {
        {"risk_refused", LocalizationManager::Lookup("risk_refused")},
        {"risk_retry", LocalizationManager::Lookup("connect_fail")},
        {"save_damaged", LocalizationManager::LookupFormat(
                             "save_damaged", "/home/player/.local/share/idle-farm/settings.db.damaged-20270103205500")},
        {"save_unreadable", LocalizationManager::LookupFormat("save_unreadable", "Player_MOXA_backup_20270103205500")},
    };
    for (const auto& [name, text] : panels) {
      SCOPED_TRACE(name);
      h.Find("start/TipsObj/Panel/Tips")->GetComponent<eng::Text>()->text = text;
      h.Find("start/TipsObj")->SetActive(true);
      h.StepFrames(1);
      EXPECT_FALSE(h.Screenshot(std::string("start_") + name).empty());
    }
    EXPECT_TRUE(log.ExpectError("id:connect"));
    SceneLoader::CloseAll();
  }
  TableManager::Clear();
  eng::Http::Reset();
  eng::Native::Reset();
}
