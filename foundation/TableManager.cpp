#include "foundation/TableManager.h"

#include <utility>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "foundation/AuditMode.h"
#include "foundation/LocalizationFiles.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ResManager.h"
#include "foundation/TableKindRegistry.h"
#include "foundation/TablePlayable.h"

namespace {

using Registry = std::map<std::string, std::unique_ptr<TableClassBase>>;

Registry& Dics() {
  static Registry dics;
  return dics;
}

// Tables taken out of the registry stay alive for the process (see the header).
std::vector<std::unique_ptr<TableClassBase>>& Retired() {
  static std::vector<std::unique_ptr<TableClassBase>> retired;
  return retired;
}

std::string Wrap(const std::string& text) { return "{ \"list\": " + text + "}"; }

void LogNoKind(const std::string& className) {
  eng::Log::Error("获取表格出错，请检查是否有该表格" + className + " ,并生成了相关的类");
}

void LogBadJson(const std::string& what) { eng::Log::Error("获取表格出错，生成的json有误 " + what); }

// The class names whose table the last Init took from a stored override, with the shipped text.
std::map<std::string, std::string>& OverridesInUse() {
  static std::map<std::string, std::string> used;
  return used;
}

void Retire(Registry::iterator it) {
  Retired().push_back(std::move(it->second));
  Dics().erase(it);
}

}  // namespace

void TableManager::Init() {
  while (!Dics().empty()) Retire(Dics().begin());
  OverridesInUse().clear();
  if (AuditMode::On()) {
    for (const eng::TextAsset& asset : ResManager::LoadAllJson_Audit()) GetDataFromJson(asset);
  } else {
    for (const eng::TextAsset& asset : ResManager::LoadAllJson()) {
      if (asset.name == kLocalizationText || asset.name == kLocalizationTextAudit) continue;
      GetDataFromJson(asset);
    }
  }
  if (OverridesInUse().empty()) return;
  const std::string why = TablePlayable::CheckLinks([](const std::string& className) -> const TableClassBase* {
    const auto it = Dics().find(className);
    return it == Dics().end() ? nullptr : it->second.get();
  });
  if (why.empty()) return;
  // Stored tables that each play but do not fit together (or with the shipped ones): all of them
  // give way to the shipped tables, which do.
  eng::Log::Error("stored tables unusable together (" + why + "): the shipped ones are used");
  for (const auto& [className, shipped] : OverridesInUse()) {
    auto table = TableKindRegistry::FromJson(className, Wrap(shipped));
    if (!table) continue;
    if (auto it = Dics().find(className); it != Dics().end()) Retire(it);
    Dics().emplace(className, std::move(table));
  }
  OverridesInUse().clear();
}

void TableManager::GetDataFromJson(const eng::TextAsset& asset) {
  const std::string className = GetTblClassName(asset.name);
  const std::string stored = eng::Settings().GetString(asset.name);
  const bool overridden = !stored.empty();
  if (!TableKindRegistry::Has(className)) {
    LogNoKind(className);
    return;
  }
  auto table = TableKindRegistry::FromJson(className, Wrap(overridden ? stored : asset.text));
  if (overridden) {
    // A damaged or unusable download must not take the table away at every later start: say so and
    // fall back to the shipped asset (the stored text stays, a later package can replace it).
    if (!table) {
      LogBadJson(asset.name);
    } else if (const std::string why = TablePlayable::Check(className, stored, *table); !why.empty()) {
      eng::Log::Error("stored table " + asset.name + " unusable (" + why + "): the shipped one is used");
      table.reset();
    } else if (!Dics().count(className)) {
      OverridesInUse()[className] = asset.text;
    }
    if (!table) table = TableKindRegistry::FromJson(className, Wrap(asset.text));
  }
  if (!table) {
    LogBadJson(asset.name);
    return;
  }
  if (Dics().count(className)) {
    eng::Log::Error("获取表格出错，字典中已存在表格 " + asset.name);
    return;
  }
  Dics().emplace(className, std::move(table));
}

void TableManager::RefreshTbl(const std::string& tblName, const std::string& tblValue) {
  const std::string className = GetTblClassName(tblName);
  if (!TableKindRegistry::Has(className)) {
    LogNoKind(className);
    return;
  }
  auto table = TableKindRegistry::FromJson(className, Wrap(tblValue));
  if (!table) {
    LogBadJson(tblValue);
    return;
  }
  if (auto it = Dics().find(className); it != Dics().end()) Retire(it);
  Dics().emplace(className, std::move(table));
}

std::string TableManager::GetTblClassName(const std::string& className) { return className + "Tbl"; }

bool TableManager::ValidateTableJson(const TableJson& package) {
  Registry tables;  // the package's tables, read
  for (const TableItem& item : package.TableList) {
    if (item.TableName == kLocalizationText) continue;
    const std::string className = GetTblClassName(item.TableName);
    if (!TableKindRegistry::Has(className)) {
      LogNoKind(className);
      return false;
    }
    auto table = TableKindRegistry::FromJson(className, Wrap(item.TableValue));
    if (!table) {
      LogBadJson(item.TableName);
      return false;
    }
    if (const std::string why = TablePlayable::Check(className, item.TableValue, *table); !why.empty()) {
      eng::Log::Error("table " + item.TableName + " unusable (" + why + ")");
      return false;
    }
    tables[className] = std::move(table);
  }
  // The package's tables as they will be played: beside the ones in use that it does not replace.
  const std::string why = TablePlayable::CheckLinks([&tables](const std::string& className) -> const TableClassBase* {
    if (const auto it = tables.find(className); it != tables.end()) return it->second.get();
    const auto it = Dics().find(className);
    return it == Dics().end() ? nullptr : it->second.get();
  });
  if (!why.empty()) {
    eng::Log::Error("table package unusable (" + why + ")");
    return false;
  }
  return true;
}

bool TableManager::ApplyTableJson(const TableJson& package) {
  // All or nothing: a package with one unusable item would otherwise be half stored, and a stored
  // item is what every later start loads.
  if (!ValidateTableJson(package)) {
    eng::Log::Error("table package refused: nothing of it is stored");
    return false;
  }
  for (const TableItem& item : package.TableList) {
    eng::Settings().SetString(item.TableName, item.TableValue);
    if (item.TableName == kLocalizationText) {
      LocalizationManager::Instance()->RefreshDic(item.TableValue);
    } else {
      RefreshTbl(item.TableName, item.TableValue);
    }
  }
  return true;
}

const std::map<std::string, std::unique_ptr<TableClassBase>>& TableManager::allDics() { return Dics(); }

void TableManager::Clear() {
  Dics().clear();
  OverridesInUse().clear();
  Retired().clear();
}
