#include "foundation/TablePlayable.h"

#include <nlohmann/json.hpp>

#include "foundation/SettingKeys.h"
#include "foundation/TableKindRegistry.h"
#include "foundation/tables/ConfigTbl.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/LevelUpTbl.h"
#include "foundation/tables/StoreTbl.h"

namespace {

template <typename T>
bool HasRow(const T& table, const std::function<bool(const typename T::Record&)>& pred) {
  return table.GetConfig(pred) != nullptr;
}

// The row a new player or a new farm starts from, per kind ("" when the kind needs none).
std::string MissingStartRow(const std::string& className, const TableClassBase& table) {
  if (className == FarmActiveTbl::kClassName &&
      !HasRow<FarmActiveTbl>(static_cast<const FarmActiveTbl&>(table), [](const auto& r) { return r.farmType == 1; }))
    return "no farm kind 1";
  if (className == LevelUpTbl::kClassName &&
      !HasRow<LevelUpTbl>(static_cast<const LevelUpTbl&>(table), [](const auto& r) { return r.Level == 1; }))
    return "no player level 1";
  if (className == StoreTbl::kClassName &&
      !HasRow<StoreTbl>(static_cast<const StoreTbl&>(table), [](const auto& r) { return r.ID == 1; }))
    return "no store level 1";
  return {};
}

}  // namespace

std::string TablePlayable::Check(const std::string& className, const std::string& text, const TableClassBase& table) {
  if (className == ConfigTbl::kClassName) return SettingKeys::Check(static_cast<const ConfigTbl&>(table));
  if (table.Count() == 0) return "no rows";
  const std::vector<std::string> fields = TableKindRegistry::Fields(className);
  const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!rows.is_array()) return "not a list of rows";
  for (size_t i = 0; i < rows.size(); ++i) {
    for (const std::string& field : fields)
      if (!rows[i].is_object() || !rows[i].contains(field)) return "row " + std::to_string(i + 1) + " has no " + field;
  }
  return MissingStartRow(className, table);
}

std::string TablePlayable::CheckLinks(const Lookup& find) {
  const auto* kinds = static_cast<const FarmActiveTbl*>(find(FarmActiveTbl::kClassName));
  if (!kinds) return {};
  if (const auto* farms = static_cast<const FarmTbl*>(find(FarmTbl::kClassName))) {
    // The farm column holds the kinds 1, 2, ... as far as they run without a gap.
    for (int32_t kind = 1; kinds->GetConfig(kind); ++kind)
      if (!farms->GetConfig(kind, 1)) return "farm kind " + std::to_string(kind) + " has no level-1 farm row";
  }
  if (const auto* levels = static_cast<const LevelUpTbl*>(find(LevelUpTbl::kClassName))) {
    for (const LevelUpConfig& row : levels->list)
      if (row.FarmType != 0 && !kinds->GetConfig(row.FarmType))
        return "player level " + std::to_string(row.Level) + " unlocks farm kind " + std::to_string(row.FarmType) +
               ", which does not exist";
  }
  return {};
}
