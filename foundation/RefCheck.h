#pragma once
// The check a component makes of its scene-provided references once, when it is built: a missing one
// is a fault of the scene set-up, raised at once with its name instead of showing up later as a
// button that does nothing. After the check the component uses its references without guards.
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/Errors.h"

struct RefCheck {
  // One named reference: a pointer or a factory (anything that tests true when present).
  struct Ref {
    template <typename T>
    Ref(const char* refName, const T& ref) : name(refName), present(static_cast<bool>(ref)) {}
    const char* name;
    bool present;
  };

  // Throws MissingRefError ("Farm is missing its reference btnEgg") for the first missing one.
  static void All(const char* component, std::initializer_list<Ref> refs);

  // Every element of a list of references ("stars[2]").
  template <typename T>
  static void Each(const char* component, const char* list, const std::vector<T*>& refs) {
    for (size_t i = 0; i < refs.size(); ++i)
      if (!refs[i]) Missing(component, std::string(list) + "[" + std::to_string(i) + "]");
  }

  // The reference itself, for members built from it; throws like All when it is missing.
  template <typename T>
  static T& Need(const char* component, const char* name, T* ref) {
    if (!ref) Missing(component, name);
    return *ref;
  }

  [[noreturn]] static void Missing(const char* component, const std::string& name);
};

// One reference checked where it is stored (a member initialiser): returns it, or throws like All.
template <typename T>
T* RequireRef(T* ref, const char* component, const char* name) {
  if (!ref) RefCheck::Missing(component, name);
  return ref;
}
