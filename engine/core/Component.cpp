#include "engine/core/Component.h"

#include "engine/core/DestroyWatch.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "common/Log.h"

namespace eng {

Component::Component() { detail::DestroyWatch::Born(this); }

Component::~Component() {
  // Normally the node stopped them already (before the derived part was gone); this covers a
  // component destroyed some other way.
  StopAllRoutines();
  detail::DestroyWatch::Died(this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  // The scene already running this component's routines, else the scene its node is in, else the
  // current one (a component on a node outside every scene).
  Scene* scene = RoutineScene();
  if (!scene && node_) scene = node_->scene();
  if (!scene) scene = Scene::Current();
  if (!scene) {
    Log::Error("Routine " + name + " could not start: there is no scene to run it");
    return {};
  }
  if (!node_ || destroyed_ || !node_->ActiveInHierarchy()) {
    Log::Error("Routine " + name + " could not start because the node " + (node_ ? node_->name() : "") +
               " is inactive");
    return {};
  }
  return scene->StartRoutineFor(this, std::move(routine), std::move(name));
}

void Component::StopRoutine(const std::string& name) {
  Scene* scene = RoutineScene();
  if (scene && !name.empty()) scene->StopRoutinesOf(this, &name);
}

void Component::StopAllRoutines() {
  if (Scene* scene = RoutineScene()) scene->StopRoutinesOf(this, nullptr);
}

}  // namespace eng
