#pragma once
// Base of every manager component: one process-wide instance per type. The first component of a type
// registers itself; a later duplicate logs an error and never replaces it; destroying any component
// of the type clears the registered instance.
//
// Instance() is a contract: the program's root (scenes/GameRoot) or the scene set-up made the
// manager, so it is there; asked for while none runs it throws NotRunningError naming the type.
// Running() is for the few places that are built to work without one (the root itself, a tool
// without a save store).
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "common/Log.h"
#include "foundation/Errors.h"
#include "foundation/TypeName.h"

template <typename T>
class MultiObjectsOfSingletonBehaviourCreated {
 public:
  static void Check(int count, const std::string& typeName) {
    if (count >= 2) {
      eng::Log::Error("Multi objects of singleton behaviour type " + typeName +
                      " has been created.Count:" + std::to_string(count));
    }
  }
};

template <typename T>
class SingletonBehaviour : public eng::Component {
 public:
  static T* Instance() {
    if (!instance_) throw NotRunningError(OwnName() + " is not running");
    return static_cast<T*>(instance_);
  }
  static bool Running() { return instance_ != nullptr; }

 protected:
  SingletonBehaviour() {
    ++alive_;
    MultiObjectsOfSingletonBehaviourCreated<T>::Check(alive_, OwnName());
    if (!instance_) instance_ = this;  // the derived part is not built yet: cast on access
  }
  ~SingletonBehaviour() override {
    --alive_;
    instance_ = nullptr;
  }

 private:
  // The type's own name without namespaces, as the singleton messages print it.
  static std::string OwnName() { return TypeName::Short(typeid(T)); }

  static inline SingletonBehaviour* instance_ = nullptr;
  static inline int alive_ = 0;
};
