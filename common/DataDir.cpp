/*
 * Resolves one process-wide data folder lazily and creates it on demand. Path() fills the shared
 * state at the first call that finds no folder set; Get() builds on it and touches the disk. An
 * app name given after that changes nothing until Set() clears the folder.
 */
#include "common/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/Log.h"

namespace eng {
namespace {
struct State {
  std::string dir;
  std::string error;
  bool made = false;
};
State& Slot() {
  static State state;
  return state;
}
std::string& AppName() {
  static std::string name;
  return name;
}
}  // namespace

void DataDir::SetAppName(const std::string& name) { AppName() = name; }

void DataDir::Set(const std::string& dir) { Slot() = State{dir, {}, false}; }

const std::string& DataDir::Path() {
  State& s = Slot();
  if (s.dir.empty()) {
    const std::string& app = AppName();
    if (app.empty()) throw std::logic_error("DataDir: no data folder and no app name given");
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
      s.dir = std::string(xdg) + "/" + app;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      s.dir = std::string(home) + "/.local/share/" + app;
    } else {
      s.dir = "./" + app + "-data";
    }
  }
  return s.dir;
}

const std::string& DataDir::Get() {
  State& s = Slot();
  const std::string& dir = Path();
  if (s.made) return dir;
  // Set before the attempt, so a failure is logged once and not retried; Set() replaces the whole
  // state and so allows another try.
  s.made = true;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec && !std::filesystem::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    // A separate code keeps ec intact for the message below.
    std::error_code probe;
    const bool isFile = std::filesystem::exists(dir, probe) && !std::filesystem::is_directory(dir, probe);
    s.error = isFile ? dir + " is a file, not a folder" : "cannot create the folder " + dir + ": " + ec.message();
    Log::Error("data folder: " + s.error);
  }
  return dir;
}

const std::string& DataDir::Error() { return Slot().error; }

}  // namespace eng
