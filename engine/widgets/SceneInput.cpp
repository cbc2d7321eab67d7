#include "engine/widgets/SceneInput.h"

namespace eng {

SceneInput::SceneInput(Scene& scene) : scene_(scene) {
  // The scene calls its handler only while it exists, so the scene pointer is safe inside it.
  std::weak_ptr<PointerDispatcher> weak = dispatcher_;
  Scene* s = &scene;
  scene_.SetPointerHandler([weak, s](const PointerEvent& e) {
    if (auto d = weak.lock()) d->Dispatch(RootsOf(*s), e);
  });
}

std::vector<Node*> SceneInput::RootsOf(const Scene& scene) {
  std::vector<Node*> roots;
  roots.reserve(scene.roots().size());
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  return roots;
}

}  // namespace eng
