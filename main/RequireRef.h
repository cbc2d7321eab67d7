#pragma once
// A component's scene-provided reference, checked once when the component is made: a missing one
// is a wiring mistake of the scene, reported with the component's and the reference's names.
#include <stdexcept>
#include <string>

template <typename T>
T* RequireRef(T* ref, const char* component, const char* name) {
  if (!ref) throw std::logic_error(std::string(component) + ": the scene did not set " + name);
  return ref;
}
