// Scene loading by name: kept services, the old scene freed only after the load's frame, the music.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"
#include "ui/AudioManager.h"
#include "ui/SceneLoader.h"

namespace {

// Asks for the main scene from inside a frame, the way the boot sequence does when its bar is full.
class LoadOnFirstUpdate : public eng::Component {
 public:
  void Update(float) override {
    if (done_) return;
    done_ = true;
    SceneLoader::Instance()->Load();
    // The frame that asked goes on with its old scene intact.
    stillThere = node().scene() != nullptr && node().name() == "boot";
  }
  bool stillThere = false;

 private:
  bool done_ = false;
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneLoader::Register(SceneLoader::START, [this](eng::Scene& scene) {
      eng::Node* services = scene.CreateRoot("services");
      services->AddComponent<AudioManager>(AudioManager::LoadClips({"main"}))->PlayLogin();
      services->AddComponent<SceneLoader>();
      boot = scene.CreateRoot("boot")->AddComponent<LoadOnFirstUpdate>();
      bootLife = boot->node().Lifetime();
    });
    SceneLoader::Register(SceneLoader::MAIN, [this](eng::Scene& scene) {
      // The kept roots are in the new scene before its own: the services can be found while building.
      sawServices = scene.FindByPath("services") != nullptr;
      scene.CreateRoot("farm");
    });
  }
  void TearDown() override {
    SceneLoader::CloseAll();
    SceneLoader::ClearRegistry();
  }
  static size_t PlayingMain() {
    size_t n = 0;
    for (const auto& s : AudioManager::Instance()->AudioSources())
      if (s->IsPlaying() && s->clip->name() == "main") ++n;
    return n;
  }

  testing_support::LogCapture log;
  LoadOnFirstUpdate* boot = nullptr;
  std::weak_ptr<void> bootLife;
  bool sawServices = false;
};

TEST_F(SceneLoaderTest, LoadsMainKeepingTheServicesAndFreesStartAfterTheNextFrame) {
  eng::Time::SetTargetFrameRate(30);
  eng::Scene* start = SceneLoader::LoadScene(SceneLoader::START);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(eng::Scene::Current(), start);
  EXPECT_EQ(eng::Time::targetFrameRate(), 60);
  EXPECT_EQ(PlayingMain(), 1u);

  start->Step(1 / 60.f);  // the boot object asks for the main scene
  EXPECT_TRUE(boot->stillThere);
  eng::Scene* main = eng::Scene::Current();
  ASSERT_NE(main, start);
  EXPECT_EQ(main->name(), "main");
  EXPECT_EQ(SceneLoader::Loaded(), main);
  EXPECT_TRUE(sawServices);
  EXPECT_NE(main->FindByPath("services"), nullptr);
  EXPECT_NE(main->FindByPath("farm"), nullptr);
  EXPECT_FALSE(bootLife.expired());  // not torn down under the frame that asked
  EXPECT_EQ(PlayingMain(), 1u);      // the login music stopped, the main music plays

  main->Step(1 / 60.f);
  EXPECT_TRUE(bootLife.expired());
  EXPECT_TRUE(SceneLoader::Running());
  EXPECT_TRUE(AudioManager::Running());
  EXPECT_TRUE(log.Has("scene loaded: main"));
}

TEST_F(SceneLoaderTest, UnknownSceneChangesNothing) {
  eng::Scene* start = SceneLoader::LoadScene(SceneLoader::START);
  EXPECT_EQ(SceneLoader::LoadScene("nowhere"), nullptr);
  EXPECT_TRUE(log.ExpectError("scene cannot be loaded, no builder for: nowhere"));
  EXPECT_EQ(eng::Scene::Current(), start);
  EXPECT_EQ(SceneLoader::Loaded(), start);
}

}  // namespace
