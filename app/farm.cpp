// The game's program. Its options are in kUsageText (farm --help). By default the game boots from
// the start scene (platform login, audit decision, tables, version and table update, region,
// real-name gate, player record, game-server login, risk check) into the farm; the phone SDK is
// played by the desktop stand-in, answering from a profile file or its defaults.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>
#include <memory>
#include <string>

#include "app/AppIdentity.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Node.h"
#include "common/DataDir.h"
#include "engine/io/Native.h"
#include "common/Deploy.h"
#include "engine/io/Http.h"
#include "common/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Runner.h"
#include "foundation/LocalizationFiles.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ResManager.h"
#include "foundation/TableKindRegistry.h"
#include "foundation/TableManager.h"
#include "platform/DesktopNative.h"
#include "platform/WebNative.h"
#include "scenes/GameRoot.h"
#include "scenes/MainScene.h"
#include "scenes/StartScene.h"
#include "services/DeployValues.h"
#include "services/SDKManager.h"
#include "services/NetWork.h"
#include "sim/SessionRecord.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include "standins/FarmServices.h"
#endif
#include "ui/SceneLoader.h"

namespace {

constexpr const char* kUsageText =
    "usage: farm [options]\n"
    "  --window               play in a window (default)\n"
    "  --headless             run without a window or sound\n"
    "  --screenshot FILE      draw off screen and write the last frame to FILE (PNG)\n"
    "  --size WxH             window size in pixels (default 450x800)\n"
    "  --quit-after SECONDS   stop after this much running time\n"
    "  --fast                 headless or screenshot runs: step frames without waiting (web\n"
    "                         requests still take real time)\n"
    "  --data-dir DIR         where the player's data lives (see --where)\n"
    "  --deploy FILE          deployment settings (keys, service addresses, time-outs) over\n"
    "                         assets/deploy.json; FARM_DEPLOY_<KEY> environment variables\n"
    "                         override both, e.g. FARM_DEPLOY_GAMESERVERURL=http://127.0.0.1:9000/game/\n"
    "  --sdk-profile FILE     JSON answers of the desktop phone-SDK stand-in (checkUpdate,\n"
    "                         checkAudit, videoSeconds, videoFails, wechatFails, ...)\n"
    "  --record FILE          write the session of the farm screen to FILE (its start state, seed and\n"
    "                         every input with its frame; the clock then follows the frames) for\n"
    "                         farm-sim --replay\n"
    "  --local-services       start the stand-in services inside the game on a free loopback port\n"
    "                         and point every service address at them\n"
    "  --where                print where the player's data is stored and exit\n"
    "  --check-data           load and list the tables and texts of both modes and exit\n"
    "                         (exit code 1 when a mode misses a table or its texts)\n"
    "  -h, --help             print this help and exit\n"
    "exit codes: 0 done; 1 the game could not start, a screenshot could not be written or\n"
    "--check-data found gaps; 2 bad usage or unusable settings\n";

struct Options {
  eng::RunOptions run;
  std::string dataDir, deployFile, sdkProfile, record;
  bool where = false, checkData = false, localServices = false;
};

// Loads the tables and the localisation of one mode and prints them; returns how many parts are missing.
int LoadAndList(SDKManager& sdk, LocalizationManager& texts, bool audit) {
  // The mode is set before anything is loaded, and folder below is picked by the same flag, so the
  // printed heading matches the mode being listed.
  sdk.SetInAudit(audit);
  TableManager::Init();
  texts.Init();
  if (audit) texts.SwitchAudit();
  const std::string& folder = audit ? ResManager::jsonPath_Audit : ResManager::jsonPath;
  std::printf("%s mode (%s): %zu tables\n", audit ? "audit" : "normal", folder.c_str(), TableManager::allDics().size());
  for (const auto& [name, table] : TableManager::allDics())
    std::printf("  %-26s %5zu records\n", name.c_str(), table->Count());
  int missing = 0;
  // Goes through the registered names, not the loaded tables, since a table that failed to load
  // would not show up among the latter. Two absent tables and an empty localisation make a result
  // of 3.
  for (const std::string& name : TableKindRegistry::Names()) {
    if (TableManager::allDics().count(name)) continue;
    std::printf("  missing: %s\n", name.c_str());
    ++missing;
  }
  const char* file = audit ? kLocalizationTextAudit : kLocalizationText;
  std::printf("  localisation %-13s %5zu texts\n", file, texts.Count());
  if (texts.Count() == 0) ++missing;
  return missing;
}

int CheckData() {
  // Only the tables and texts: no scenes, sound or game server.
  GameRoot root({.loader = false, .audio = false, .server = false});
  int missing = LoadAndList(root.sdk(), root.texts(), false);
  missing += LoadAndList(root.sdk(), root.texts(), true);
  return missing == 0 ? 0 : 1;
}

#ifndef __EMSCRIPTEN__
// The embedded stand-ins: state beside the player's data, addresses on a free loopback port.
// The game's own services, and the temporary folder they keep their data in when the data folder
// cannot (removed once they have stopped).
struct LocalServices {
  std::unique_ptr<standins::FarmServices> services;
  std::string temporaryDir;
  ~LocalServices() {
    if (services) services->Stop();
    services.reset();
    std::error_code ec;
    if (!temporaryDir.empty()) std::filesystem::remove_all(temporaryDir, ec);
  }
};

std::unique_ptr<standins::FarmServices> StartServicesIn(const std::string& dir, std::string* error) {
  standins::ServicesOptions options;
  options.dataDir = dir;
  options.TakeKeysFromDeploy();
  auto services = std::make_unique<standins::FarmServices>(options);
  if (!services->Start(error)) return nullptr;
  return services;
}

std::unique_ptr<LocalServices> StartLocalServices() {
  auto local = std::make_unique<LocalServices>();
  std::string error;
  local->services = StartServicesIn(eng::DataDir::Get() + "/services", &error);
  if (!local->services && !eng::Settings().ok()) {
    // The data folder cannot keep anything: the game plays this session from memory and tells the
    // player so; its services do the same from a folder of their own that goes when they stop.
    std::string dir = (std::filesystem::temp_directory_path() / "farm-services-XXXXXX").string();
    if (mkdtemp(dir.data())) {
      local->temporaryDir = dir;
      std::fprintf(stderr, "farm: the local services keep their data in %s for this session (%s)\n", dir.c_str(),
                   error.c_str());
      local->services = StartServicesIn(dir, &error);
    }
  }
  if (!local->services) {
    std::fprintf(stderr, "farm: the local services did not start: %s\n", error.c_str());
    return nullptr;
  }
  const standins::FarmServices& services = *local->services;
  eng::Deploy::Set("GameServerUrl", services.GameServerUrl());
  eng::Deploy::Set("RealNameUrl", services.RealNameUrl());
  eng::Deploy::Set("VersionUrl", services.VersionUrl());
  eng::Deploy::Set("IpLookupUrl", services.IpLookupUrl());
  return local;
}
#endif

// The sound device and our kept-alive connections, once the root has ended the scenes and managers.
void EndDevices() {
  eng::AudioDevice::Close();
  // Our kept-alive connections go first: embedded services would otherwise wait each one out.
  eng::Http::Reset();
}

int RunScenes(eng::RunOptions run, const std::string& title) {
  eng::AudioDevice::Open(run.mode == eng::RenderMode::Window);
  run.title = title;
#ifdef __EMSCRIPTEN__
  // In a page the browser calls each frame after main has returned: the managers and the runner
  // live on, and when the game ends itself the page says so (its runtime stays alive).
  static std::unique_ptr<GameRoot> root;
  root = std::make_unique<GameRoot>();
  if (!SceneLoader::LoadScene(SceneLoader::START)) return 1;
  run.browserLoop = true;
  run.onEnd = [](int rc) {
    root.reset();
    EndDevices();
    EM_ASM(
        {
          if (Module.farmEnded) Module.farmEnded($0);
        },
        rc);
  };
  return (new eng::Runner(run))->Run();
#else
  int rc = 1;
  {
    // The managers live as long as the scenes; the root ends the scenes first, then them.
    GameRoot root;
    if (!SceneLoader::LoadScene(SceneLoader::START)) return 1;
    rc = eng::Runner(run).Run();
  }
  EndDevices();
  return rc;
#endif
}

// Throws std::invalid_argument for an unknown argument or a missing value.
Options Parse(int argc, char** argv) {
  Options o;
  o.run = eng::RunOptions::FromArgs(argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--data-dir") {
      o.dataDir = value();
    } else if (a == "--deploy") {
      o.deployFile = value();
    } else if (a == "--sdk-profile") {
      o.sdkProfile = value();
    } else if (a == "--record") {
      o.record = value();
    } else if (a == "--where") {
      o.where = true;
    } else if (a == "--check-data") {
      o.checkData = true;
    } else if (a == "--local-services") {
      o.localServices = true;
    } else {
      throw std::invalid_argument("unknown argument " + a);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  AppIdentity::Apply();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsageText, stdout);
      return 0;
    }
  }
  Options o;
  try {
    o = Parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "farm: %s\n%s", e.what(), kUsageText);
    return 2;
  }
  if (!eng::Deploy::Load(o.deployFile) && !o.deployFile.empty()) {
    std::fprintf(stderr, "farm: cannot use the deployment settings in %s\n", o.deployFile.c_str());
    return 2;
  }
  if (!o.dataDir.empty()) eng::DataDir::Set(o.dataDir);
  if (o.where) {
    std::printf("%s\n", eng::DataDir::SettingsFile().c_str());
    return 0;
  }
  if (o.checkData) {
    std::printf("assets: %s\n", eng::Resources::Root().c_str());
    return CheckData();
  }
  if (const std::string why = DeployValues::Unusable(); !why.empty()) {
    std::fprintf(stderr, "farm: %s\n", why.c_str());
    return 2;
  }
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(eng::DataDir::SettingsFile()));
#ifdef __EMSCRIPTEN__
  if (o.localServices) {
    std::fprintf(stderr, "farm: --local-services is not available in the browser\n");
    return 2;
  }
#else
  std::unique_ptr<LocalServices> services;
  if (o.localServices && !(services = StartLocalServices())) return 1;
#endif
  DesktopNative* sdk = nullptr;
  try {
#ifdef __EMSCRIPTEN__
    // In a page the phone SDK's stand-in answers from the page's settings (web/native.js).
    auto native = std::make_unique<WebNative>();
#else
    const std::string profile = o.sdkProfile.empty() ? eng::Deploy::String("SdkProfile") : o.sdkProfile;
    auto native = std::make_unique<DesktopNative>(profile.empty() ? nlohmann::json::object()
                                                                  : DesktopNative::LoadProfile(profile));
#endif
    sdk = native.get();
    eng::Native::Install(std::move(native));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "farm: %s\n", e.what());
    return 2;
  }
  std::unique_ptr<SessionRecorder> recorder;
  if (!o.record.empty()) {
    recorder = std::make_unique<SessionRecorder>(o.record);
    if (!recorder->ok()) {
      std::fprintf(stderr, "farm: cannot write the recording %s\n", o.record.c_str());
      return 1;
    }
  }
  StartScene::Register();
  SceneLoader::Register(SceneLoader::MAIN, [rec = recorder.get(), sdk](eng::Scene& scene) {
    // The recording starts with the farm screen: the stored state it is built from, a fresh seed.
    if (rec) rec->Begin(std::random_device{}(), sdk->profile(), NetWork::Instance());
    MainScene::Build(scene);
    if (rec) rec->Attach(scene);
  });
  // The game ends itself through the platform (a refused risk check, a failed real-name gate).
  o.run.quitWhen = [sdk] { return sdk->quitRequested(); };
  const int rc = RunScenes(o.run, StartScene::GameName);
  if (recorder) recorder->Finish();
  return rc;
}
