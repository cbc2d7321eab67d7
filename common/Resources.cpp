/*
 * Reads asset files from disk below one shared root. Relative names go through PathOf() and then
 * ReadFile(), which takes a path as given. Nothing is cached, so each load reads the disk again.
 */
#include "common/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string& RootSlot() {
  // Runs once, at the first use of the root; an empty variable counts as unset.
  static std::string root = [] {
    if (const char* env = std::getenv("FARM_ASSETS"); env && *env) return std::string(env);
    return std::string(FARM_SOURCE_DIR) + "/assets";
  }();
  return root;
}
}  // namespace

std::optional<std::string> Resources::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Resources::SetRoot(const std::string& root) { RootSlot() = root; }
const std::string& Resources::Root() { return RootSlot(); }
std::string Resources::PathOf(const std::string& relative) { return (fs::path(Root()) / relative).string(); }

std::vector<TextAsset> Resources::LoadAllText(const std::string& folder) {
  std::vector<TextAsset> assets;
  std::error_code ec;
  const fs::path dir = fs::path(Root()) / folder;
  // With ec given, a missing folder yields an empty range instead of an exception.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension().string();
    if (ext != ".json" && ext != ".txt" && ext != ".bytes") continue;
    // Files that cannot be opened are left out; stem() drops only the last extension, so
    // "a.b.json" is named "a.b".
    if (auto text = ReadFile(entry.path().string())) assets.push_back({entry.path().stem().string(), std::move(*text)});
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(assets.begin(), assets.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return assets;
}

std::optional<std::string> Resources::LoadText(const std::string& relative) { return ReadFile(PathOf(relative)); }

}  // namespace eng
