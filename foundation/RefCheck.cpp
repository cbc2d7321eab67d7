/*
 * Throws for the first absent reference in list order, with a message naming the component and the
 * reference.
 */
#include "foundation/RefCheck.h"

void RefCheck::All(const char* component, std::initializer_list<Ref> refs) {
  for (const Ref& r : refs)
    if (!r.present) Missing(component, r.name);
}

void RefCheck::Missing(const char* component, const std::string& name) {
  throw MissingRefError(std::string(component) + " is missing its reference " + name);
}
