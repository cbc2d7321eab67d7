#include "engine/core/Component.h"

#include "engine/core/DestroyWatch.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

namespace eng {

Component::Component() { detail::DestroyWatch::Born(this); }

Component::~Component() {
  // Normally the node stopped them already (before the derived part was gone); this covers a
  // component destroyed some other way.
  StopAllRoutines();
  detail::DestroyWatch::Died(this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  Scene* scene = routineScene_ ? routineScene_ : Scene::Current();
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
  if (routineScene_ && !name.empty()) routineScene_->StopRoutinesOf(this, &name);
}

void Component::StopAllRoutines() {
  if (routineScene_) routineScene_->StopRoutinesOf(this, nullptr);
}

}  // namespace eng
