#pragma once
// The check a component makes of its scene-provided references once, when it is built: a missing one
// is a fault of the scene set-up, raised at once with its name instead of showing up later as a
// button that does nothing. After the check the component uses its references without guards.
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/Errors.h"

struct RefCheck {
  // One named reference: a pointer or a factory (anything that tests true when present), or a list
  // of pointers, every element of which must be present ("stars[2]" names the first one missing).
  struct Ref {
    template <typename T>
    Ref(const char* refName, const T& ref) : name(refName), present(static_cast<bool>(ref)) {}
    template <typename T>
    Ref(const char* refName, const std::vector<T*>& refs) : name(refName) {
      for (size_t i = 0; i < refs.size() && present; ++i)
        if (!refs[i]) {
          present = false;
          missingAt = static_cast<int>(i);
        }
    }
    const char* name;
    bool present = true;
    int missingAt = -1;  // the first missing element of a list
  };

  // Throws MissingRefError ("Farm is missing its reference btnEgg") for the first missing one.
  static void All(const char* component, std::initializer_list<Ref> refs);
};
