#pragma once
// The resource store: text assets listed by folder (name = file name without extension, the name
// the tables and texts are looked up by), and file paths of sprites, skeletons and sounds under one
// asset root.
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct TextAsset {
  std::string name;  // file name without extension, e.g. "Farm" for Config/Farm.json
  std::string text;  // the file's bytes (UTF-8)
};

class Resources {
 public:
  // The asset root (default: the source tree's assets/ folder, or $FARM_ASSETS).
  static void SetRoot(const std::string& root);
  static const std::string& Root();
  // Full path of an asset path relative to the root.
  static std::string PathOf(const std::string& relative);

  // All text assets (.json, .txt, .bytes) directly inside folder, sorted by name. Empty when the
  // folder does not exist or holds none.
  static std::vector<TextAsset> LoadAllText(const std::string& folder);
  // One file's text, or nothing when it cannot be read.
  static std::optional<std::string> LoadText(const std::string& relative);
  // The whole content of the file at path (not relative to the root), or nothing when it cannot be
  // read: the one way the game and its tools read a file into memory.
  static std::optional<std::string> ReadFile(const std::string& path);
};

}  // namespace eng
