// The screen framework at work, apart from the game: stacked screens, a popup, a tip and a flying
// reward replayed on a timeline (demo/FrameworkDemo.h). It keeps nothing: its settings live in memory.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "app/AppIdentity.h"
#include "demo/FrameworkDemo.h"
#include "engine/audio/AudioDevice.h"
#include "common/Deploy.h"
#include "engine/io/Http.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Runner.h"
#include "scenes/StartScene.h"
#include "scenes/GameRoot.h"
#include "ui/SceneLoader.h"

namespace {

constexpr const char* kUsageText =
    "usage: farm-demo [options]\n"
    "  --window               show it in a window (default)\n"
    "  --headless             run without a window or sound\n"
    "  --screenshot FILE      draw off screen and write the last frame to FILE (PNG)\n"
    "  --size WxH             window size in pixels (default 450x800)\n"
    "  --quit-after SECONDS   stop after this much running time\n"
    "  --fast                 headless or screenshot runs: step frames without waiting\n"
    "  -h, --help             print this help and exit\n"
    "exit codes: 0 done; 1 the demo could not start or a screenshot could not be written; 2 bad usage\n";

}  // namespace

int main(int argc, char** argv) {
  AppIdentity::Apply();
  // Help is looked for before the options are parsed, so it wins even beside a bad argument,
  // prints to stdout and exits with 0.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsageText, stdout);
      return 0;
    }
  }
  eng::RunOptions run;
  try {
    run = eng::RunOptions::FromArgs(argc, argv);
    // FromArgs is expected to take the options it knows out of argc and argv; whatever still
    // follows the program name is unknown and ends in exit code 2.
    if (argc > 1) throw std::invalid_argument(std::string("unknown argument ") + argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "farm-demo: %s\n%s", e.what(), kUsageText);
    return 2;
  }
  eng::Deploy::Load("");
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
  // Both builders must be registered before LoadScene asks for the first of them.
  SceneLoader::Register(SceneLoader::START, FrameworkDemo::BuildStart);
  SceneLoader::Register(SceneLoader::MAIN, [](eng::Scene& scene) { FrameworkDemo::Build(scene); });
  // Only a run in a window asks for sound; headless and screenshot runs pass false.
  eng::AudioDevice::Open(run.mode == eng::RenderMode::Window);
  int rc = 1;
  {
    // The demo plays without the game server.
    GameRoot root({.server = false});
    // The start scene needs the managers, so it is loaded after GameRoot exists.
    if (!SceneLoader::LoadScene(SceneLoader::START)) return 1;
    run.title = std::string(StartScene::GameName) + ": screen framework";
    rc = eng::Runner(run).Run();
  }
  // The block above has ended, so GameRoot and its managers are gone before the sound device is
  // closed and HTTP is reset.
  eng::AudioDevice::Close();
  eng::Http::Reset();
  return rc;
}
