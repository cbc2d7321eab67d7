#include "sim/SimGame.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "common/Deploy.h"
#include "engine/io/Http.h"
#include "common/Log.h"
#include "engine/io/Native.h"
#include "engine/io/Random.h"
#include "engine/io/SettingsStore.h"
#include "engine/widgets/Affine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerDispatcher.h"
#include "engine/widgets/SceneInput.h"
#include "farm/FarmScene.h"
#include "farm/FarmUtil.h"
#include "foundation/TableManager.h"
#include "main/MainPage.h"
#include "platform/DesktopNative.h"
#include "scenes/GameRoot.h"
#include "scenes/MainScene.h"
#include "services/NetWork.h"
#include "standins/FarmServices.h"
#include "ui/UIManager.h"

namespace {

// A folder of memory when the system has one (the services write their store with every answer),
// else the temporary folder.
std::filesystem::path TempRoot() {
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  if (std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0) return shm;
  return std::filesystem::temp_directory_path();
}

std::string NewTempDir(uint64_t seed) {
  static int made = 0;
  const auto dir = TempRoot() / ("farm-sim-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
                                 std::to_string(++made));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The simulator's phone: videos last half a minute, WeChat answers with this player's identity.
nlohmann::json Profile(const SimSetup& s) {
  nlohmann::json p = {{"videoSeconds", 30},
                      {"deviceId", "sim-device-" + std::to_string(s.seed)},
                      {"wechatOpenId", "sim-open-" + std::to_string(s.seed)},
                      {"wechatUserId", "sim-user-" + std::to_string(s.seed)}};
  p.update(s.sdkProfile);
  return p;
}

}  // namespace

SimGame::SimGame(SimSetup setup) : setup_(std::move(setup)) {
  errorCount_ = std::make_shared<int64_t>(0);
  lastErrorText_ = std::make_shared<std::string>();
  eng::Log::SetSink([count = errorCount_, last = lastErrorText_](eng::LogLevel level, const std::string& line) {
    // The network traces every message id at error level; those lines are not failures.
    if (level != eng::LogLevel::Error || line.rfind("id:", 0) == 0) return;
    ++*count;
    *last = line;
  });
  eng::Deploy::Load();
  eng::Http::SetSettled(true);
  ownDir_ = setup_.dataDir.empty();
  dir_ = ownDir_ ? NewTempDir(setup_.seed) : setup_.dataDir;
  std::filesystem::create_directories(dir_);
  // The save store is kept in memory: the record is written as the game writes it (every save, the
  // same bytes), but a scratch run needs neither a file nor its syncs, which were a fifth of the run.
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
  for (const auto& [key, value] : setup_.settings) eng::Settings().SetString(key, value);

  eng::Random::SeedEverything(setup_.seed);
  if (setup_.startAt) eng::Clock::SetNow(*setup_.startAt);
  else eng::Clock::SetNowLocal(setup_.start);
  start_ = eng::Clock::Now();
  eng::Time::Reset();

  auto native = std::make_unique<DesktopNative>(setup_.simProfile ? Profile(setup_) : setup_.sdkProfile);
  sdk_ = native.get();
  eng::Native::Install(std::move(native));

  TableManager::Init();
  for (const auto& [name, rows] : setup_.tables) TableManager::RefreshTbl(name, rows);
  // A new player's record is made (and stored) before the first start, so that the start state is
  // the stored one, as a recording needs.
  if (setup_.startState || !eng::Settings().HasKey(DataManager::PlayerKey)) StoreStartState();

  if (setup_.services) {
    standins::ServicesOptions options;
    options.dataDir = dir_ + "/services";
    options.TakeKeysFromDeploy();
    // The services read the game's clock, which moves only between their answers.
    servicesNow_ = std::make_shared<std::atomic<int64_t>>(start_.time_since_epoch().count());
    options.now = [now = servicesNow_] { return eng::Clock::TimePoint(eng::Clock::TimePoint::duration(now->load())); };
    services_ = std::make_unique<standins::FarmServices>(options);
    std::string error;
    if (!services_->Start(&error)) throw std::runtime_error("the stand-in services did not start: " + error);
  }
}

SimGame::~SimGame() {
  Close();
  eng::Http::Reset();
  if (services_) services_->Stop();
  services_.reset();
  eng::Native::Reset();
  TableManager::Clear();
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
  eng::Random::SecureBytesFromSystem();
  eng::Log::SetSink({});
  if (ownDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

void SimGame::StoreStartState() {
  // A save store of its own writes the new player's record; the changes are saved over it.
  GameRoot root({.loader = false, .audio = false, .server = false});
  DataManager& dm = root.data();
  dm.Init();
  if (setup_.startState) setup_.startState(*dm.PlayerData());
  dm.SavePlayerData();
}

void SimGame::LateGame(PlayerData& p) {
  for (FarmData& f : p.farms) FarmUtil::FillFirstTier(f);
  p.PlayerLevel = std::max(p.PlayerLevel, 57);
  p.Gold = 1e9;
  p.storeData.lv = 10;
}

void SimGame::Open(const std::function<void()>& beforeFarm) {
  if (open()) return;
  openedAt_ = frames_;
  scene_ = std::make_unique<eng::Scene>("sim");
  scene_->MakeCurrent();
  input_ = std::make_unique<eng::SceneInput>(*scene_);
  // The game server's clients only where there is a server, live or replayed; no scene loader.
  const bool server = services_ || setup_.replayedNetwork;
  root_ = std::make_unique<GameRoot>(scene_.get(), GameRoot::Parts{.loader = false, .audio = true, .server = server});
  dm_ = &root_->data();
  dm_->Init();
  if (services_) {
    net_ = NetWork::Instance();
    net_->Url = services_->GameServerUrl();
    Connect();
  } else if (setup_.replayedNetwork) {
    net_ = NetWork::Instance();
    if (setup_.replayedLogin) net_->ContinueRecordedLogin();
  }
  if (beforeFarm) beforeFarm();
  const MainSceneObjects objs = MainScene::Build(*scene_);
  farmScene_ = objs.farmScene;
  page_ = objs.mainPage;
}

void SimGame::Connect() {
  auto done = std::make_shared<bool>(false);
  net_->Connect("sim-player-" + std::to_string(setup_.seed), [done](bool) { *done = true; });
  for (int i = 0; i < 1000 && !*done; ++i) {
    eng::Http::Settle();
    scene_->Step(0);
  }
}

void SimGame::Close() {
  if (!open()) return;
  input_.reset();
  if (eng::Scene::Current() == scene_.get()) eng::Scene::SetCurrent(nullptr);
  root_.reset();
  scene_.reset();
  dm_ = nullptr;
  farmScene_ = nullptr;
  page_ = nullptr;
  net_ = nullptr;
}

void SimGame::Step(float dt) {
  if (!open()) return;
  eng::Http::Settle();  // the answers to the last frame's requests
  // A recording moves the clock itself, with each frame it records.
  if (!eng::InputRecorder::Active()) eng::Clock::Advance(std::chrono::duration<double>(dt));
  now_ += dt;
  if (servicesNow_) servicesNow_->store(eng::Clock::Now().time_since_epoch().count());
  scene_->Step(dt);
  ++frames_;
}

void SimGame::Away(double seconds) {
  if (seconds <= 0) return;
  Close();
  eng::Clock::Advance(std::chrono::duration<double>(seconds));
  now_ += seconds;
  if (servicesNow_) servicesNow_->store(eng::Clock::Now().time_since_epoch().count());
}

bool SimGame::Tap(eng::Node& node) {
  if (!open() || !node.ActiveInHierarchy()) return false;
  const eng::Vec2 centre = eng::Affine::World(node).Apply({0, 0});
  // The player taps what they see: a widget covered at its centre (by a popup, a passing reward, the
  // input mask of a running sequence) is not tapped.
  const eng::Component* seen = eng::PointerDispatcher::WidgetAt(eng::SceneInput::RootsOf(*scene_), centre);
  if (!seen || &seen->node() != &node) return false;
  scene_->QueuePointer({eng::PointerEvent::Type::Down, centre});
  scene_->QueuePointer({eng::PointerEvent::Type::Up, centre});
  return true;
}

bool SimGame::Tap(eng::Button* button) { return button && Tap(button->node()); }

void SimGame::Drag(float fromY, float toY) {
  scene_->QueuePointer({eng::PointerEvent::Type::Down, {0, fromY}});
  scene_->QueuePointer({eng::PointerEvent::Type::Move, {0, (fromY + toY) / 2}});
  scene_->QueuePointer({eng::PointerEvent::Type::Move, {0, toY}});
  scene_->QueuePointer({eng::PointerEvent::Type::Up, {0, toY}});
}

PlayerData& SimGame::player() { return *dm_->PlayerData(); }
UIManager& SimGame::ui() { return *UIManager::Instance(); }

eng::Node* SimGame::Find(const std::string& path) const { return scene_ ? scene_->FindByPath(path) : nullptr; }

bool SimGame::VideoPlaying() const {
  const eng::Node* overlay = Find("DesktopVideoOverlay");
  return overlay && overlay->activeSelf();
}

std::string SimGame::StoredPlayerRecord() const { return eng::Settings().GetString(DataManager::PlayerKey); }
