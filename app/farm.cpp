// The game's entry point. For now: a headless start that loads the configuration tables and the
// localisation of both modes (normal and audit, through the same TableManager::Init and
// LocalizationManager calls the boot sequence uses) and lists them.
// Exit code 1 when a mode is missing any of the fifteen tables or its texts.
#include <cstdio>
#include <string>

#include "engine/core/Node.h"
#include "engine/io/Deploy.h"
#include "engine/io/Resources.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ResManager.h"
#include "foundation/TableKindRegistry.h"
#include "foundation/TableManager.h"
#include "services/SDKManager.h"

namespace {

// Loads the tables and texts of one mode and prints them; returns how many of the fifteen table kinds
// are missing, plus one when the mode has no texts.
int LoadAndList(SDKManager& sdk, LocalizationManager& text, bool audit) {
  sdk.SetInAudit(audit);
  TableManager::Init();
  if (audit)
    text.SwitchAudit();
  else
    text.Init();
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
  std::printf("  localisation %-13s %5zu texts\n", (audit ? text.Text_Audit : text.Text).c_str(), text.Count());
  if (text.Count() == 0) ++missing;
  return missing;
}

}  // namespace

int main(int argc, char** argv) {
  std::string deployFile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--deploy" && i + 1 < argc) {
      deployFile = argv[++i];
    } else {
      std::fprintf(stderr, "usage: farm [--deploy <file>]\n");
      return 2;
    }
  }
  // A deployment file that was asked for but cannot be read must not be replaced by the defaults
  // silently (Load has logged which file).
  if (!eng::Deploy::Load(deployFile)) return 2;
  std::printf("assets: %s\n", eng::Resources::Root().c_str());

  eng::Node services("services");
  auto* sdk = services.AddComponent<SDKManager>();
  services.AddComponent<ResManager>();
  auto* text = services.AddComponent<LocalizationManager>();

  int missing = LoadAndList(*sdk, *text, false);
  missing += LoadAndList(*sdk, *text, true);
  return missing == 0 ? 0 : 1;
}
