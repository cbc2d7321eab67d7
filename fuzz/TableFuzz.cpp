// The table loader on any table text, the way a table-update package replaces a table: the input is
// "<asset name>\n<the asset's text>". A table that loads holds one record per element of the array,
// and the values of the settings table go through the conversions the game reads them with.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Config.h"
#include "foundation/Errors.h"
#include "foundation/TableKindRegistry.h"
#include "foundation/TableManager.h"
#include "foundation/tables/ConfigTbl.h"
#include "fuzz/FuzzSupport.h"

namespace {

void ReadSettings(const ConfigTbl& tbl) {
  for (const ConfigConfig& c : tbl.list) {
    try {
      Config::ToInt(c.key, c.value);
    } catch (const FormatError&) {
    }
    try {
      Config::ToFloat(c.key, c.value);
    } catch (const FormatError&) {
    }
    Config::ToIntList(c.key, c.value, std::nullopt);
    Config::ToIntList(c.key, c.value, 0);
    // The lookup the game uses finds the first record of a key.
    const ConfigConfig* found = tbl.GetConfig(c.key);
    fuzz::Check(found && found->key == c.key, "a settings key is not found in its own table");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Text(data, size);
  const size_t nl = input.find('\n');
  if (nl == std::string::npos) return 0;
  const std::string name = input.substr(0, nl);
  const std::string text = input.substr(nl + 1);

  TableManager::RefreshTbl(name, text);
  const std::string className = TableManager::GetTblClassName(name);
  const auto& tables = TableManager::allDics();
  const auto it = tables.find(className);
  fuzz::Check(it == tables.end() || TableKindRegistry::Has(className), "a table of no known kind was registered");
  if (it != tables.end()) {
    const auto array = nlohmann::json::parse(text, nullptr, false);
    if (array.is_array())
      fuzz::Check(it->second->Count() == array.size(), "a loaded table does not hold every record of its text");
    if (const ConfigTbl* settings = TableManager::GetTable<ConfigTbl>()) ReadSettings(*settings);
  }
  TableManager::Clear();
  return 0;
}
