#pragma once
// The one owner of the game's managers. It makes them once, in the order they depend on each other,
// each on its own node under "services", and ends them in the reverse order when it goes. The node
// waits in the root's own holding scene until a scene takes it: handed one, it joins that scene as a
// root at once; the scene loader carries it into every scene it loads (DontDestroyOnLoad).
//
// The screens of a scene use the managers, so when the root goes it first ends the roots of the
// scene holding its node (newest first), then the scenes the loader built, then its managers. A
// scene that ends before the root takes the managers with it (its first root, so its last).
//
// The screen managers (UIManager, MainPage, FarmScene, GuideManager, TipsView, Mask, WeChatUtil) are
// made once by the main scene's set-up, which needs their scene references.
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

class AudioManager;
class AtlasManager;
class DataManager;
class IdAuthentic;
class LocalizationManager;
class NetWork;
class ResManager;
class RiskControl;
class SceneLoader;
class SDKManager;

class GameRoot {
 public:
  // What a root makes besides the platform bridge, resources, texts, atlases and the save store.
  // The programs make everything; a test world or a tool leaves out what it runs without.
  struct Parts {
    bool loader = true;  // SceneLoader
    bool audio = true;   // AudioManager with the game's clips
    bool server = true;  // NetWork, IdAuthentic, RiskControl: the game server's clients
  };

  explicit GameRoot(Parts parts) : GameRoot(nullptr, parts) {}
  GameRoot() : GameRoot(nullptr, Parts{}) {}
  // Joins scene at once; make it before the scene's own roots, so it ends after them.
  GameRoot(eng::Scene* scene, Parts parts);
  ~GameRoot();
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  eng::Node& node() const { return *node_; }
  SDKManager& sdk() const { return *sdk_; }
  DataManager& data() const { return *data_; }
  LocalizationManager& texts() const { return *texts_; }

 private:
  template <typename T, typename... Args>
  T* Make(Args&&... args);

  Parts parts_;
  eng::Scene home_{"game root"};
  eng::Node* node_ = nullptr;
  std::weak_ptr<void> life_;
  SDKManager* sdk_ = nullptr;
  DataManager* data_ = nullptr;
  LocalizationManager* texts_ = nullptr;
};
