#pragma once
// The resource loader of the table assets: the two folders that hold them ("Config" also holds the
// localisation files) and the listing of a folder's assets through the engine's resource store.
#include <string>
#include <type_traits>
#include <vector>

#include "common/Resources.h"
#include "foundation/SingletonBehaviour.h"

class ResManager : public SingletonBehaviour<ResManager> {
 public:
  static inline const std::string jsonPath = "Config";
  static inline const std::string jsonPath_Audit = "Config_Audit";

  // All text assets of "Config" / "Config_Audit" (sorted by name).
  static std::vector<eng::TextAsset> LoadAllJson() { return LoadAllAsset<eng::TextAsset>(jsonPath); }
  static std::vector<eng::TextAsset> LoadAllJson_Audit() { return LoadAllAsset<eng::TextAsset>(jsonPath_Audit); }

  // Every asset of type T in the folder path; an empty folder (or none of that type) is logged.
  template <typename T>
  static std::vector<T> LoadAllAsset(const std::string& path) {
    static_assert(std::is_same_v<T, eng::TextAsset>, "the resource store lists text assets only");
    std::vector<T> assets = eng::Resources::LoadAllText(path);
    if (assets.empty()) LogNothingAt(path);
    return assets;
  }

 private:
  static void LogNothingAt(const std::string& path);
};
