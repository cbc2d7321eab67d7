// Parts of the boot controller that are plain rules: the bar's crawl and the main-scene load, the
// update address check, and the region answer. The sequence itself runs in tests/integration.
#include "services/StartPage.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Image.h"
#include "tests/support/LogCapture.h"
#include "ui/SceneLoader.h"

namespace {

TEST(StartPageTest, BarCreepsToEachTargetAndLoadsMainOnceFull) {
  testing_support::LogCapture log;
  int mainLoads = 0;
  SceneLoader::ClearRegistry();
  SceneLoader::Register(SceneLoader::MAIN, [&](eng::Scene&) { ++mainLoads; });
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

TEST(StartPageTest, OnlyHttpAddressesAreOpened) {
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
  std::vector<std::string> opened;
  auto previous = StartPage::SetUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    testing_support::LogCapture log;
    EXPECT_EQ(StartPage::IsSafeUrl(c.url), c.safe);
    EXPECT_EQ(StartPage::OpenURL(c.url), c.safe);
    if (!c.safe) {
      EXPECT_TRUE(log.ExpectErrorContaining("update address refused"));
    }
  }
  EXPECT_EQ(opened.size(), 2u);
  StartPage::SetUrlOpener(nullptr);
  (void)previous;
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
