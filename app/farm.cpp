// The game's entry point. For now: a headless start that loads the configuration tables of both modes
// (normal and audit, through the same TableManager::Init the boot sequence uses) and lists them.
// Exit code 1 when a mode is missing any of the fifteen tables.
#include <cstdio>
#include <string>

#include "engine/core/Node.h"
#include "engine/io/Deploy.h"
#include "engine/io/Resources.h"
#include "foundation/ResManager.h"
#include "foundation/TableKindRegistry.h"
#include "foundation/TableManager.h"
#include "services/SDKManager.h"

namespace {

// Loads the tables of one mode and prints them; returns how many of the fifteen kinds are missing.
int LoadAndList(SDKManager& sdk, bool audit) {
  sdk.SetInAudit(audit);
  TableManager::Init();
  const std::string& folder = audit ? ResManager::jsonPath_Audit : ResManager::jsonPath;
  std::printf("%s mode (%s): %zu tables\n", audit ? "audit" : "normal", folder.c_str(),
              TableManager::allDics().size());
  for (const auto& [name, table] : TableManager::allDics())
    std::printf("  %-26s %5zu records\n", name.c_str(), table->Count());
  int missing = 0;
  for (const std::string& name : TableKindRegistry::Names()) {
    if (TableManager::allDics().count(name)) continue;
    std::printf("  missing: %s\n", name.c_str());
    ++missing;
  }
  return missing;
}

}  // namespace

int main(int argc, char** argv) {
  std::string deployFile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--deploy" && i + 1 < argc) deployFile = argv[++i];
  }
  eng::Deploy::Load(deployFile);
  std::printf("assets: %s\n", eng::Resources::Root().c_str());

  eng::Node services("services");
  auto* sdk = services.AddComponent<SDKManager>();
  services.AddComponent<ResManager>();

  int missing = LoadAndList(*sdk, false);
  missing += LoadAndList(*sdk, true);
  // TODO(localisation): load and list the localisation files here once LocalizationManager is on main.
  return missing == 0 ? 0 : 1;
}
