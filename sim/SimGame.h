#pragma once
// One player's copy of the game, headless, for the balance simulator and replays: the shipped tables
// (or replacements of some of them), the real main scene, farms and screens, a real save store (kept
// in memory: a run is scratch), the desktop phone-SDK stand-in (videos play for a few seconds of
// game time and complete), the stand-in services in-process on loopback, and a clock that only moves
// with the game's frames (Step) and while the game is closed (Away).
//
// Open() starts the game as a player does (a new scene over the stored record: offline income,
// waiting offers); Close() quits it. Web requests are answered between frames (eng::Http's settled
// mode): a request made in one frame is answered, in the order the requests were made, before the
// next frame starts, so game time never outruns an answer and a run does not depend on how busy the
// machine is or how fast the services' threads ran.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/Clock.h"

namespace eng {
class Node;
class Scene;
class SceneInput;
class Button;
}  // namespace eng
namespace standins {
class FarmServices;
}
class DataManager;
class FarmScene;
class MainPage;
class NetWork;
class PlayerData;
class UIManager;
class DesktopNative;

struct SimSetup {
  uint64_t seed = 1;
  eng::CivilTime start{2026, 12, 21, 8, 0, 0};   // a Monday morning
  std::optional<eng::Clock::TimePoint> startAt;  // an exact instant instead (replays)
  // Tables replacing the shipped ones: table name ("Farm", "Config", ...) -> JSON rows.
  std::map<std::string, std::string> tables;
  // The stand-in services in-process (the server's side of ad counts, WeChat and withdrawals).
  bool services = true;
  // Without services: a game-server client all the same, whose requests take the answers a replay
  // hands them (AnswerJournal) instead of being sent.
  bool replayedNetwork = false;
  bool replayedLogin = false;  // that client logged in, as the recorded one was
  // Answers of the desktop SDK stand-in over the simulator's own (see DesktopNative.h).
  nlohmann::json sdkProfile = nlohmann::json::object();
  bool simProfile = true;  // false: sdkProfile alone, without the simulator's answers under it
  // Where the services keep their files; "" = a new temporary folder, removed at the end.
  std::string dataDir;
  // Changes to the new player's record before the first start (saved as the start state).
  std::function<void(PlayerData&)> startState;
  // Stored settings to start from (key -> stored text) instead of a new player.
  std::map<std::string, std::string> settings;
};

class GameRoot;

class SimGame {
 public:
  explicit SimGame(SimSetup setup);
  ~SimGame();
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  // beforeFarm runs once the services are there (logged in) and before the main scene is built, where
  // the game starts a recording.
  void Open(const std::function<void()>& beforeFarm = {});
  void Close();
  bool open() const { return scene_ != nullptr; }
  // One frame of dt seconds (the clock moves with it).
  void Step(float dt);
  // The game closed for that long.
  void Away(double seconds);
  // Seconds of game clock since the start.
  double Now() const { return now_; }
  eng::Clock::TimePoint startTime() const { return start_; }

  // The late game: every farm open at the top of its first tier and full of animals, the store at
  // level 10, level 57 (the last farm's) and plenty of gold.
  static void LateGame(PlayerData& p);

  // Queues a tap at the centre of the node, handled in the next frame; false when the node is hidden
  // or something covers it there.
  bool Tap(eng::Node& node);
  bool Tap(eng::Button* button);
  // Queues a drag of the pointer (handled in the next frame).
  void Drag(float fromY, float toY);

  eng::Scene& scene() { return *scene_; }
  PlayerData& player();
  DataManager& data() { return *dm_; }
  FarmScene& farms() { return *farmScene_; }
  MainPage& page() { return *page_; }
  UIManager& ui();
  DesktopNative& sdk() { return *sdk_; }
  standins::FarmServices* services() { return services_.get(); }
  // The node at a scene path, or nullptr.
  eng::Node* Find(const std::string& path) const;
  // Whether a rewarded video is playing (its overlay covers the screen).
  bool VideoPlaying() const;
  // The stored form of the player record (what support reads with farm-cli).
  std::string StoredPlayerRecord() const;
  const std::string& dataDir() const { return dir_; }
  int64_t frames() const { return frames_; }
  // Frames since the game was last opened.
  int64_t framesOpen() const { return frames_ - openedAt_; }
  // Error lines the game logged, and the last of them.
  int64_t errors() const { return *errorCount_; }
  const std::string& lastError() const { return *lastErrorText_; }

 private:
  void StoreStartState();

  void Connect();

  SimSetup setup_;
  std::string dir_;
  bool ownDir_ = false;
  eng::Clock::TimePoint start_;
  double now_ = 0;
  int64_t frames_ = 0, openedAt_ = 0;
  std::unique_ptr<standins::FarmServices> services_;
  std::shared_ptr<std::atomic<int64_t>> servicesNow_;
  DesktopNative* sdk_ = nullptr;
  std::unique_ptr<eng::Scene> scene_;
  std::unique_ptr<GameRoot> root_;  // made after the scene, so it ends the scene's screens first
  std::unique_ptr<eng::SceneInput> input_;
  DataManager* dm_ = nullptr;
  FarmScene* farmScene_ = nullptr;
  MainPage* page_ = nullptr;
  NetWork* net_ = nullptr;
  std::shared_ptr<int64_t> errorCount_;
  std::shared_ptr<std::string> lastErrorText_;
};
