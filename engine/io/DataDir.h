#pragma once
// Where the player's data lives: $XDG_DATA_HOME/idle-farm (or ~/.local/share/idle-farm), unless set
// with --data-dir. The stored-settings file is settings.db in that folder.
#include <string>

namespace eng {

class DataDir {
 public:
  static void Set(const std::string& dir);
  // The folder, as set or by default; nothing is created.
  static const std::string& Path();
  // The folder, created on first use. When it cannot be created (a file of that name is in the way,
  // a parent is read-only) the error is logged once and kept in Error(); the store opened there then
  // reports that it cannot keep data.
  static const std::string& Get();
  static const std::string& Error();
  static std::string SettingsFile() { return Get() + "/settings.db"; }
  static std::string SettingsFileName() { return Path() + "/settings.db"; }  // nothing created
};

}  // namespace eng
