#pragma once
// A component's scene-provided references are checked once, when it is made. A missing one is a
// mistake of the scene set-up, not a game state: it is reported by a std::logic_error naming the
// component and the reference, and the component then uses its references without guards.
#include <stdexcept>
#include <string>

template <typename T>
T* RequireRef(T* ref, const char* owner, const char* name) {
  if (!ref) throw std::logic_error(std::string(owner) + ": the scene set no " + name);
  return ref;
}
