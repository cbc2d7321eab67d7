#pragma once
// Callbacks that can come after the component that asked for them is gone: the platform's video and
// advert answers, a game server's answer, a delayed release, the reward popup's completion.
// WhileAlive(owner, fn) runs fn only while owner's node still exists.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

template <class F>
auto WhileAlive(const eng::Component& owner, F fn) {
  return [alive = owner.node().Lifetime(), fn = std::move(fn)](auto&&... args) mutable {
    if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
  };
}
