#pragma once
// Where the player's data lives: $XDG_DATA_HOME/idle-farm (or ~/.local/share/idle-farm), unless set
// with --data-dir. The stored-settings file is settings.db in that folder.
#include <string>

namespace eng {

class DataDir {
 public:
  static void Set(const std::string& dir);
  static const std::string& Get();           // created on first use
  static std::string SettingsFile() { return Get() + "/settings.db"; }
};

}  // namespace eng
