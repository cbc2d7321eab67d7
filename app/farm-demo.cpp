// The screen framework at work: a start scene that hands over to a main scene (the scene loader
// keeping the services), where two stacked screens, a popup, a tip, floating numbers, a flying
// reward and the farm's chickens play in a loop; the buttons work.
//   farm-demo [--window | --screenshot FILE | --headless] [--quit-after SECONDS] [--size WxH] [--fast]
#include <cstdio>
#include <exception>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/io/Deploy.h"
#include "engine/io/Log.h"
#include "engine/render/Runner.h"
#include "engine/widgets/Image.h"
#include "foundation/LocalizationManager.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/AudioManager.h"
#include "ui/FrameworkDemo.h"
#include "ui/SceneLoader.h"

namespace {

void BuildStart(eng::Scene& scene) {
  eng::Node* services = scene.CreateRoot("services");
  services->AddComponent<SceneLoader>();
  services->AddComponent<SDKManager>();
  services->AddComponent<LocalizationManager>();
  services->AddComponent<AtlasManager>();
  services->AddComponent<AudioManager>(AudioManager::LoadClips(AudioManager::GameClipNames()))->PlayLogin();
  eng::Node* bg = scene.CreateRoot("start");
  bg->size = {720, 1280};
  bg->AddComponent<eng::Image>("ui_bg_start");
  eng::Node* logo = bg->CreateChild("logo");
  logo->localPosition = {0, 250, 0};
  logo->AddComponent<eng::Image>("ui_logo")->SetNativeSize();
  scene.DelayCall(1.0f, [] { SceneLoader::Instance()->Load(); }, "ToMain");
}

}  // namespace

int main(int argc, char** argv) {
  eng::RunOptions options;
  try {
    options = eng::RunOptions::FromArgs(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "farm-demo: %s\n", e.what());
    return 2;
  }
  if (argc > 1) {
    std::fprintf(stderr, "farm-demo: unknown argument %s\n", argv[1]);
    return 2;
  }
  eng::Deploy::Load("");
  eng::AudioDevice::Open(options.mode == eng::RenderMode::Window);
  SceneLoader::Register(SceneLoader::START, BuildStart);
  SceneLoader::Register(SceneLoader::MAIN, [](eng::Scene& scene) { FrameworkDemo::Build(scene); });
  if (!SceneLoader::LoadScene(SceneLoader::START)) return 1;
  options.title = "Farm: screen framework";
  const int rc = eng::Runner(options).Run();
  SceneLoader::CloseAll();
  eng::AudioDevice::Close();
  return rc;
}
