#pragma once
// The fixed list of the fifteen table kinds, keyed by class name ("FarmTbl"). The loader finds a kind
// only through this list: a name that is not in it has no table class.
#include <memory>
#include <string>
#include <vector>

#include "foundation/TableClass.h"

class TableKindRegistry {
 public:
  static bool Has(const std::string& className);
  // An empty table of the kind, or nullptr for an unknown name.
  static std::unique_ptr<TableClassBase> Create(const std::string& className);
  // A table of the kind filled from wrapped text ({ "list": [...] }). nullptr when the name is unknown
  // or the text does not parse into the kind's records (bad JSON, no "list" array, a field of the
  // wrong type); the reason is put in *error when given.
  static std::unique_ptr<TableClassBase> FromJson(const std::string& className, const std::string& wrapped,
                                                  std::string* error = nullptr);
  // The field names of the kind's record, in declaration order (none for an unknown name).
  static std::vector<std::string> Fields(const std::string& className);
  // The class names in registry order.
  static std::vector<std::string> Names();
};
