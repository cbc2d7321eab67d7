#pragma once
// Connects a scene's pointer queue and typed text to the widgets: installs a PointerDispatcher as
// the scene's pointer handler. The handler holds the dispatcher weakly, so either side may go first:
// once this object is gone the scene's handler does nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/widgets/PointerDispatcher.h"

namespace eng {

class SceneInput {
 public:
  explicit SceneInput(Scene& scene);
  ~SceneInput() = default;
  SceneInput(const SceneInput&) = delete;
  SceneInput& operator=(const SceneInput&) = delete;

  Scene& scene() const { return scene_; }
  PointerDispatcher& dispatcher() { return *dispatcher_; }
  static std::vector<Node*> RootsOf(const Scene& scene);

  // Keyboard input goes straight to the focused field (between frames, like native messages).
  void TypeText(const std::string& utf8) { dispatcher_->TypeText(RootsOf(scene_), utf8); }
  void Backspace() { dispatcher_->Backspace(RootsOf(scene_)); }
  void Submit() { dispatcher_->Submit(RootsOf(scene_)); }
  // True while an input field is focused (the window then turns the platform's text input on).
  bool WantsText() { return dispatcher_->Focused(RootsOf(scene_)) != nullptr; }

 private:
  Scene& scene_;
  std::shared_ptr<PointerDispatcher> dispatcher_ = std::make_shared<PointerDispatcher>();
};

}  // namespace eng
