#include "scenes/GameRoot.h"

#include "data/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ResManager.h"
#include "foundation/TypeName.h"
#include "services/IdAuthentic.h"
#include "services/NetWork.h"
#include "services/RiskControl.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/AudioManager.h"
#include "ui/SceneLoader.h"

template <typename T, typename... Args>
T* GameRoot::Make(Args&&... args) {
  return node_->CreateChild(TypeName::Short(typeid(T)))->template AddComponent<T>(std::forward<Args>(args)...);
}

GameRoot::GameRoot(eng::Scene* scene, Parts parts) : parts_(parts) {
  node_ = home_.CreateRoot("services");
  life_ = node_->Lifetime();
  // Each is made after those it calls while it starts.
  if (parts_.loader) Make<SceneLoader>();
  if (parts_.audio) Make<AudioManager>(AudioManager::LoadClips(AudioManager::GameClipNames()));
  sdk_ = Make<SDKManager>();
  Make<ResManager>();
  texts_ = Make<LocalizationManager>();
  Make<AtlasManager>();
  data_ = Make<DataManager>();
  if (parts_.server) {
    Make<NetWork>();
    Make<IdAuthentic>();
    Make<RiskControl>();
  }
  if (scene) scene->AddRoot(home_.DetachRoot(node_));
}

GameRoot::~GameRoot() {
  if (!life_.expired()) {
    if (eng::Scene* scene = node_->scene(); scene && scene != &home_) {
      // The scene's screens use the managers: they end first, newest first.
      for (size_t i = scene->roots().size(); i-- > 0;) {
        eng::Node* other = scene->roots()[i].get();
        if (other != node_) scene->DetachRoot(other).reset();
      }
      home_.AddRoot(scene->DetachRoot(node_));
    }
  }
  if (parts_.loader) SceneLoader::CloseAll();
  // The holding scene ends the managers: children go newest first.
}
