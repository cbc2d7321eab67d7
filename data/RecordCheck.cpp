/*
 * Tests a player record without changing it and answers with the first reason against it, or an
 * empty string when it passes. The import test starts with the playable test and ends with the
 * farms, which need their tables loaded.
 */
#include "data/RecordCheck.h"

#include <set>

#include "data/PlayerData.h"
#include "engine/io/Utf8.h"
#include "foundation/TableManager.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "foundation/tables/FarmTbl.h"

namespace {

// Characters of well-formed text; a byte that starts no sequence counts as one.
size_t Characters(const std::string& text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) {
    const size_t len = eng::Utf8::SequenceLength(text, i);
    // A length of 0 must still advance one byte, or damaged text would loop forever. "游客12345" is
    // 11 bytes but counts 7.
    i += len ? len : 1;
  }
  return n;
}

std::string FarmFault(const PlayerData& record) {
  if (record.farms.empty()) return "it has no farms";
  const auto* kinds = TableManager::GetTable<FarmActiveTbl>();
  const auto* rows = TableManager::GetTable<FarmTbl>();
  // Without the tables no farm can be judged, so the record is refused.
  if (!kinds || !rows) return "the farm tables are not loaded";
  std::set<int32_t> seen;
  for (const FarmData& farm : record.farms) {
    const std::string which = "farm " + std::to_string(farm.type);
    if (!kinds->GetConfig(farm.type)) return which + " is not in the farm table";
    // GetFarmData returns the first match, so it would never reach a second farm of the same type.
    if (!seen.insert(farm.type).second) return which + " is there twice";
    // At a level without a row, AddEgg hatches nothing and CapAnimals caps nothing.
    if (!rows->GetConfig(farm.type, farm.lv)) return which + " has no level " + std::to_string(farm.lv);
  }
  return {};
}

}  // namespace

std::string RecordCheck::Unplayable(const PlayerData& record) {
  if (record.GUID.empty()) return "it has no GUID";
  if (record.Id.empty()) return "it has no Id";
  return {};
}

std::string RecordCheck::NotImportable(const PlayerData& record) {
  if (std::string why = Unplayable(record); !why.empty()) return why;
  const std::string longest = std::to_string(kMaxIdentityLength) + " characters";
  if (Characters(record.GUID) > kMaxIdentityLength) return "its GUID is longer than " + longest;
  if (Characters(record.NickName) > kMaxIdentityLength) return "its NickName is longer than " + longest;
  if (record.PlayerLevel < 1) return "its PlayerLevel is below 1";
  if (record.storeData.lv < 1) return "its store level is below 1";
  return FarmFault(record);
}
