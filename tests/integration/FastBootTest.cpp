// The real boot sequence run by the fast-forwarding runner (as `farm --headless --fast` runs it)
// against farm-services that answer late: frame time races ahead, HTTP does not, and the boot must
// still reach the main scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "common/Deploy.h"
#include "engine/io/Http.h"
#include "engine/io/Native.h"
#include "engine/render/Runner.h"
#include "foundation/TableManager.h"
#include "platform/DesktopNative.h"
#include "scenes/GameRoot.h"
#include "scenes/StartScene.h"
#include "services/StartPage.h"
#include "standins/FarmServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "ui/SceneLoader.h"

namespace {

constexpr const char* kNetworkKey = "5c3e9a1f7b2d4e60";
constexpr const char* kSaveKey = "90817263544536271809918273645500";
constexpr const char* kSecret = "7d2f0b9c4e6a8135f0c2d4b6a8e1f3c5";

bool InMain() { return SceneLoader::Loaded() && SceneLoader::Loaded()->FindByPath("main-marker") != nullptr; }

TEST(FastBoot, ReachesTheMainSceneWhenAnswersTakeLongerThanManyFrames) {
  struct Case {
    const char* id;          // the delayed request
    const char* timeoutKey;  // the deployment time-out that counts frames while it is out
  } cases[] = {
      {"connect", "GameServerTimeout"},
      {"riskControl", "RiskTimeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    testing_support::LogCapture log;
    testing_support::TempDir servicesDir;
    standins::ServicesOptions options;
    options.dataDir = servicesDir.path();
    options.networkKey = kNetworkKey;
    options.appSecret = kSecret;
    // Half a second late: 30 frames at 60 fps, against a time-out of 2 s (120 frames).
    options.faults[c.id] = standins::Fault{standins::Fault::Kind::Delay, 500, -1};
    standins::FarmServices services(options);
    std::string error;
    ASSERT_TRUE(services.Start(&error)) << error;

    eng::Deploy::Set("NetworkKey", kNetworkKey);
    eng::Deploy::Set("SaveKey", kSaveKey);
    eng::Deploy::Set("GameServerUrl", services.GameServerUrl());
    eng::Deploy::Set("RealNameUrl", services.RealNameUrl());
    eng::Deploy::Set("IpLookupUrl", services.IpLookupUrl());
    eng::Deploy::Set("GameServerTimeout", 120);
    eng::Deploy::Set("RiskTimeout", 120);
    eng::Deploy::Set(c.timeoutKey, 2);
    SceneLoader::ClearRegistry();
    StartScene::Register();
    SceneLoader::Register(SceneLoader::MAIN, [](eng::Scene& scene) { scene.CreateRoot("main-marker"); });
    auto native = std::make_unique<DesktopNative>(nlohmann::json{{"versionUrl", services.VersionUrl()}});
    DesktopNative* sdk = native.get();
    eng::Native::Install(std::move(native));
    GameRoot root;
    ASSERT_NE(SceneLoader::LoadScene(SceneLoader::START), nullptr);

    eng::RunOptions run;
    run.mode = eng::RenderMode::Headless;
    run.fast = true;
    run.quitAfter = 60;  // stepped seconds: ample for the boot, reached in far less real time
    run.quitWhen = [sdk] { return InMain() || sdk->quitRequested(); };
    EXPECT_EQ(eng::Runner(run).Run(), 0);
    EXPECT_TRUE(InMain());
    EXPECT_FALSE(sdk->quitRequested());
    EXPECT_FALSE(log.HasContaining("riskErr"));
    EXPECT_TRUE(log.ExpectError("id:connect"));  // the message trace

    SceneLoader::CloseAll();
    SceneLoader::ClearRegistry();
    TableManager::Clear();
    eng::Native::Reset();
    eng::Http::Reset();
    eng::Scene::SetCurrent(nullptr);
    services.Stop();
  }
  eng::Deploy::Set("GameServerTimeout", 10);
  eng::Deploy::Set("RiskTimeout", 3);
}

}  // namespace
