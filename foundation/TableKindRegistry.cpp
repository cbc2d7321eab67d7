#include "foundation/TableKindRegistry.h"

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "foundation/tables/ConfigTbl.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/LevelUpTbl.h"
#include "foundation/tables/RouletteAdCoinsTbl.h"
#include "foundation/tables/RouletteTbl.h"
#include "foundation/tables/SevenGoalTbl.h"
#include "foundation/tables/SevenGoalWithDrawItemTbl.h"
#include "foundation/tables/SignOnlineRewardTbl.h"
#include "foundation/tables/SignTbl.h"
#include "foundation/tables/StoreTbl.h"
#include "foundation/tables/TaskTbl.h"
#include "foundation/tables/WithDrawNewPlayerTbl.h"
#include "foundation/tables/WithDrawTbl.h"
#include "foundation/tables/WithDrawVideoTbl.h"

namespace {

struct Kind {
  std::string name;
  std::function<std::unique_ptr<TableClassBase>()> create;
  std::function<std::unique_ptr<TableClassBase>(const nlohmann::ordered_json&)> fill;  // throws on bad records
  std::function<std::vector<std::string>()> fields;
};

template <typename Tbl>
Kind KindOf() {
  return Kind{Tbl::kClassName, [] { return std::make_unique<Tbl>(); },
              [](const nlohmann::ordered_json& j) {
                auto tbl = std::make_unique<Tbl>();
                // The wrapped object must hold a "list" array; each element must be a record object.
                j.at("list").get_to(tbl->list);
                return tbl;
              },
              [] {
                // A default record written out names every field, in the record's order.
                const nlohmann::ordered_json record = typename Tbl::Record{};
                std::vector<std::string> names;
                for (const auto& [key, value] : record.items()) names.push_back(key);
                return names;
              }};
}

// A new table type needs its line here and its include above; the order here is the order Names()
// returns.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      KindOf<ConfigTbl>(),
      KindOf<FarmActiveTbl>(),
      KindOf<FarmTbl>(),
      KindOf<LevelUpTbl>(),
      KindOf<StoreTbl>(),
      KindOf<RouletteTbl>(),
      KindOf<RouletteAdCoinsTbl>(),
      KindOf<SevenGoalTbl>(),
      KindOf<SevenGoalWithDrawItemTbl>(),
      KindOf<SignTbl>(),
      KindOf<SignOnlineRewardTbl>(),
      KindOf<TaskTbl>(),
      KindOf<WithDrawTbl>(),
      KindOf<WithDrawNewPlayerTbl>(),
      KindOf<WithDrawVideoTbl>(),
  };
  return kinds;
}

// The match is exact, including case. The pointer stays valid because the static list is never
// changed once built.
const Kind* Find(const std::string& className) {
  for (const Kind& k : Kinds())
    if (k.name == className) return &k;
  return nullptr;
}

}  // namespace

bool TableKindRegistry::Has(const std::string& className) { return Find(className) != nullptr; }

std::unique_ptr<TableClassBase> TableKindRegistry::Create(const std::string& className) {
  const Kind* k = Find(className);
  return k ? k->create() : nullptr;
}

std::unique_ptr<TableClassBase> TableKindRegistry::FromJson(const std::string& className, const std::string& wrapped,
                                                            std::string* error) {
  // The name is looked up first, so an unknown one is reported without parsing the text. On
  // success *error is left untouched.
  const Kind* k = Find(className);
  if (!k) {
    if (error) *error = "no table kind " + className;
    return nullptr;
  }
  try {
    // ordered_json keeps an object's keys in a flat vector: about twice as fast to build as the map-based json
    // for thousands of small records, and the records have too few keys for its linear lookup to matter.
    return k->fill(nlohmann::ordered_json::parse(wrapped));
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, a missing "list" and wrongly typed fields all arrive here, as the library
    // derives its exceptions from this one base. Exceptions of other types pass on to the caller.
    if (error) *error = e.what();
    return nullptr;
  }
}

std::vector<std::string> TableKindRegistry::Fields(const std::string& className) {
  const Kind* k = Find(className);
  return k ? k->fields() : std::vector<std::string>{};
}

std::vector<std::string> TableKindRegistry::Names() {
  std::vector<std::string> names;
  for (const Kind& k : Kinds()) names.push_back(k.name);
  return names;
}
