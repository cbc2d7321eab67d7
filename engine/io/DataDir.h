#pragma once
// Where the player's data lives: $XDG_DATA_HOME/<app> (or ~/.local/share/<app>, or ./<app>-data
// without a home), unless set with --data-dir. The program gives <app> once at start. The
// stored-settings file is settings.db in that folder.
#include <string>

namespace eng {

class DataDir {
 public:
  static void SetAppName(const std::string& name);
  static void Set(const std::string& dir);
  // Created on first use. Throws std::logic_error when neither a folder nor an app name was given.
  static const std::string& Get();
  static std::string SettingsFile() { return Get() + "/settings.db"; }
};

}  // namespace eng
