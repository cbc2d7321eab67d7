#pragma once
// Scene loading. Scenes are built in code by builder functions registered by name (the scene set-up
// registers "start" and "main"); the loader owns the scenes it builds. Its own object (the root it
// hangs under) is kept across loads, together with any other root given to DontDestroyOnLoad: the
// services created with the start scene live on into the main scene.
//
// A load may be asked for from inside a frame (a button, a routine): the new scene is built and made
// current at once, and the old scene is destroyed only when the new one runs its first frame, so
// nothing is torn down under the frame that asked.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "foundation/SingletonBehaviour.h"

class SceneLoader : public SingletonBehaviour<SceneLoader> {
 public:
  static constexpr const char* MAIN = "main";
  static constexpr const char* START = "start";
  static constexpr int FrameRate = 60;

  // Fills a new, empty scene (the kept roots are already in it).
  using Builder = std::function<void(eng::Scene& scene)>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  // Forgets every builder (tests).
  static void ClearRegistry();

  // Builds the named scene in place of the current one and makes it current. Returns it, or nullptr
  // (logged; nothing changes) for a name without a builder.
  static eng::Scene* LoadScene(const std::string& name);
  // The scene built last, or nullptr.
  static eng::Scene* Loaded();
  // Destroys every scene the loader owns (the end of the process, tests). Kept roots go with them.
  static void CloseAll();
  // Keeps a root node alive across loads: it moves into every new scene (before the scene's own
  // roots). A node under a parent keeps its topmost ancestor.
  static void DontDestroyOnLoad(eng::Node* node);

  // Registers, keeps its object across loads, fixes 60 frames per second. (Multi-touch is off in
  // the engine's window loop already: only the first finger counts.)
  void Awake() override;

  // Loads "main" in place of the current scene, stops the login music and plays the main music.
  void Load();
};
