// The game's entry point. For now: a headless start that lists what the game would load.
#include <cstdio>
#include <string>

#include "engine/io/Deploy.h"
#include "engine/io/Resources.h"

int main(int argc, char** argv) {
  std::string deployFile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--deploy" && i + 1 < argc) deployFile = argv[++i];
  }
  eng::Deploy::Load(deployFile);
  for (const char* folder : {"Config", "Config_Audit"}) {
    const auto assets = eng::Resources::LoadAllText(folder);
    std::printf("%s: %zu text assets\n", folder, assets.size());
    for (const auto& a : assets) std::printf("  %s (%zu bytes)\n", a.name.c_str(), a.text.size());
  }
  return 0;
}
