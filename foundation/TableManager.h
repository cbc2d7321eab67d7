#pragma once
// The process-wide registry of loaded configuration tables, keyed by class name ("ConfigTbl").
// Empty until Init; Init rebuilds it for the current mode (normal or audit), RefreshTbl replaces one
// table from downloaded text. Records are read-only. Everything runs on the main thread.
//
// A table replaced by Init or RefreshTbl is retired, not destroyed, so a record pointer that some
// screen took before the replacement stays valid (it just shows the old values).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "common/Log.h"
#include "common/Resources.h"
#include "foundation/TableClass.h"
#include "foundation/TableJson.h"

class TableManager {
 public:
  // Clears the registry and loads every table of the current mode: "Config_Audit" when the platform
  // bridge reports audit mode, otherwise "Config" without the two localisation files.
  static void Init();
  // Loads one table asset (a stored override under the asset's name wins over its text, unless it does
  // not parse or cannot be played, TablePlayable::Check) and registers it under
  // GetTblClassName(asset.name); a name already registered keeps the earlier table. Init then checks
  // that the tables fit together (TablePlayable::CheckLinks); if not, every stored override gives way
  // to its shipped table.
  static void GetDataFromJson(const eng::TextAsset& asset);
  // Replaces (or adds) one table from downloaded text; bad text keeps the table in use.
  static void RefreshTbl(const std::string& tblName, const std::string& tblValue);
  // className + "Tbl".
  static std::string GetTblClassName(const std::string& className);

  // Whether every item of a downloaded package can serve the game: it names a table kind (or the
  // main localisation file), its text parses into that kind and can be played (TablePlayable::Check),
  // and its tables fit together with the ones in use (TablePlayable::CheckLinks). The first fault is
  // logged.
  static bool ValidateTableJson(const TableJson& package);
  // Applies a downloaded table-update package that validates, item by item: stores each value under
  // its name (so it overrides the asset at every later start) and then either rebuilds the
  // localisation dictionary (the item names the main localisation file; without a
  // LocalizationManager the stored text takes effect at the next start) or refreshes that table.
  // A package that does not validate is refused whole: nothing is stored or refreshed, false.
  static bool ApplyTableJson(const TableJson& package);

  // The registered table of kind T, or nullptr (logged).
  template <typename T>
  static const T* GetTable() {
    const auto it = allDics().find(T::kClassName);
    if (it == allDics().end()) {
      eng::Log::Error(std::string("没有该表格的数据 ") + T::kClassName);
      return nullptr;
    }
    return static_cast<const T*>(it->second.get());
  }

  // The record of kind T by its number or text key, or nullptr (logged).
  template <typename T, typename R = typename T::Record>
  static const R* GetConfig(int32_t id) {
    return GetConfigById<T, R>(id, std::to_string(id));
  }
  template <typename T, typename R = typename T::Record>
  static const R* GetConfig(const std::string& id) {
    return GetConfigById<T, R>(id, id);
  }
  template <typename T, typename R = typename T::Record>
  static const R* GetConfig(const char* id) {
    return GetConfig<T, R>(std::string(id));
  }
  // The first record of kind T for which pred holds, or nullptr (logged).
  template <typename T, typename R = typename T::Record>
  static const R* GetConfig(const std::type_identity_t<std::function<bool(const R&)>>& pred) {
    const T* tbl = GetTable<T>();
    if (!tbl) return nullptr;
    const R* r = tbl->GetConfig(pred);
    if (!r) eng::Log::Error(std::string("没有找到匹配的") + T::kClassName + "数据");
    return r;
  }

  // The registry itself (class name -> table), in name order.
  static const std::map<std::string, std::unique_ptr<TableClassBase>>& allDics();
  // Empties the registry (and the retired tables); for tests and shutdown.
  static void Clear();

 private:
  template <typename T, typename R, typename Id>
  static const R* GetConfigById(const Id& id, const std::string& idText) {
    const T* tbl = GetTable<T>();
    if (!tbl) return nullptr;
    const R* r = tbl->GetConfig(id);
    if (!r) eng::Log::Error("没有找到id为" + idText + "的" + T::kClassName + "数据");
    return r;
  }
};
