/*
 * Resolves the data folder on first need and keeps it in a function-local static. A later
 * SetAppName does not move a folder already resolved.
 */
#include "engine/io/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace eng {
namespace {
std::string& Slot() {
  static std::string dir;
  return dir;
}
std::string& AppName() {
  static std::string name;
  return name;
}
}  // namespace

void DataDir::SetAppName(const std::string& name) { AppName() = name; }

void DataDir::Set(const std::string& dir) { Slot() = dir; }

const std::string& DataDir::Get() {
  if (Slot().empty()) {
    const std::string& app = AppName();
    if (app.empty()) throw std::logic_error("DataDir: no data folder and no app name given");
    // A variable set to an empty string counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
      Slot() = std::string(xdg) + "/" + app;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      Slot() = std::string(home) + "/.local/share/" + app;
    } else {
      Slot() = "./" + app + "-data";
    }
  }
  // Repeated on each call; the error_code form reports failure without throwing.
  std::error_code ec;
  std::filesystem::create_directories(Slot(), ec);
  return Slot();
}

}  // namespace eng
