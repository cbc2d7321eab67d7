/*
 * Walks the references in the order given and throws at the first absent one, so later gaps stay
 * unreported.
 */
#include "foundation/RefCheck.h"

void RefCheck::All(const char* component, std::initializer_list<Ref> refs) {
  for (const Ref& r : refs) {
    if (r.present) continue;
    std::string name = r.name;
    if (r.missingAt >= 0) name += "[" + std::to_string(r.missingAt) + "]";
    throw MissingRefError(std::string(component) + " is missing its reference " + name);
  }
}
