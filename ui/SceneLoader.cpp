/*
 * Builds scenes by registered name and swaps them in, carrying chosen root nodes from scene to
 * scene. LoadScene moves the kept roots into the new scene, makes it current, parks the old one
 * and only then runs the builder; a routine in the new scene later frees the parked ones. All of
 * this shares one static state.
 */
#include "ui/SceneLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "common/Log.h"
#include "ui/AudioManager.h"

namespace {

struct Kept {
  eng::Node* node;
  std::weak_ptr<void> life;
};

struct State {
  std::map<std::string, SceneLoader::Builder> builders;
  std::unique_ptr<eng::Scene> loaded;
  std::vector<std::unique_ptr<eng::Scene>> retired;  // replaced scenes waiting for the next frame
  std::vector<Kept> kept;
};

State& state() {
  static State s;
  return s;
}

eng::Node* TopOf(eng::Node* n) {
  while (n && n->parent()) n = n->parent();
  return n;
}

// Runs in the new scene's first frame: the scenes it replaced are no longer stepping.
eng::Routine FreeRetired() {
  co_await eng::NextFrame();
  state().retired.clear();
}

}  // namespace

void SceneLoader::Register(const std::string& name, Builder builder) { state().builders[name] = std::move(builder); }

bool SceneLoader::Has(const std::string& name) { return state().builders.count(name) > 0; }

void SceneLoader::ClearRegistry() { state().builders.clear(); }

eng::Scene* SceneLoader::Loaded() { return state().loaded.get(); }

void SceneLoader::DontDestroyOnLoad(eng::Node* node) {
  // A child is kept by way of its topmost ancestor, because LoadScene moves whole roots.
  eng::Node* root = TopOf(node);
  if (!root) return;
  auto& kept = state().kept;
  std::erase_if(kept, [](const Kept& k) { return k.life.expired(); });
  if (std::none_of(kept.begin(), kept.end(), [root](const Kept& k) { return k.node == root; }))
    kept.push_back({root, root->Lifetime()});
}

eng::Scene* SceneLoader::LoadScene(const std::string& name) {
  State& s = state();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) {
    eng::Log::Error("scene cannot be loaded, no builder for: " + name);
    return nullptr;
  }
  Builder builder = it->second;  // a builder may register others while it runs
  auto next = std::make_unique<eng::Scene>(name);
  // Dead nodes must go first: the loop below follows the raw node pointers.
  std::erase_if(s.kept, [](const Kept& k) { return k.life.expired(); });
  for (const Kept& k : s.kept) {
    eng::Scene* from = k.node->scene();
    if (!from || from == next.get()) continue;
    if (auto root = from->DetachRoot(k.node)) next->AddRoot(std::move(root));
  }
  next->MakeCurrent();
  // Parked, not destroyed, as the caller may be code still running in the old scene.
  if (s.loaded) s.retired.push_back(std::move(s.loaded));
  s.loaded = std::move(next);
  eng::Scene* scene = s.loaded.get();
  builder(*scene);
  if (!s.retired.empty()) scene->StartRoutine(FreeRetired(), "SceneLoader.FreeRetired");
  eng::Log::Info("scene loaded: " + name);
  return scene;
}

void SceneLoader::CloseAll() {
  State& s = state();
  const eng::Scene* current = eng::Scene::Current();
  // Compared before the scenes are destroyed; a current scene that is not one of these stays
  // current at the end.
  bool wasCurrent = current == s.loaded.get();
  for (const auto& r : s.retired) wasCurrent = wasCurrent || current == r.get();
  s.retired.clear();
  s.loaded.reset();
  s.kept.clear();
  if (wasCurrent) eng::Scene::SetCurrent(nullptr);
}

void SceneLoader::Awake() {
  DontDestroyOnLoad(&node());
  eng::Time::SetTargetFrameRate(FrameRate);
}

void SceneLoader::Load() {
  // Without a builder for the scene, the music is left as it is.
  if (!LoadScene(MAIN)) return;
  AudioManager* audio = AudioManager::Instance();
  // Login and main music are the same clip "main", so the old one is stopped first, or a second
  // player would start beside it.
  audio->StopLogin();
  audio->PlayMain();
}
