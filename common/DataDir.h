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
  // The folder, as set or by default; nothing is created.
  static const std::string& Path();
  // The folder, created on first use (throws std::logic_error when neither a folder nor an app name
  // was given). When it cannot be created (a file of that name is in the way,
  // a parent is read-only) the error is logged once and kept in Error(); the store opened there then
  // reports that it cannot keep data.
  static const std::string& Get();
  static const std::string& Error();
  static std::string SettingsFile() { return Get() + "/settings.db"; }
  static std::string SettingsFileName() { return Path() + "/settings.db"; }  // nothing created
};

}  // namespace eng
