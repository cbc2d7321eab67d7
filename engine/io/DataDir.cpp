#include "engine/io/DataDir.h"

#include <cstdlib>
#include <filesystem>

namespace eng {
namespace {
std::string& Slot() {
  static std::string dir;
  return dir;
}
}  // namespace

void DataDir::Set(const std::string& dir) { Slot() = dir; }

const std::string& DataDir::Get() {
  if (Slot().empty()) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
      Slot() = std::string(xdg) + "/idle-farm";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      Slot() = std::string(home) + "/.local/share/idle-farm";
    } else {
      Slot() = "./idle-farm-data";
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(Slot(), ec);
  return Slot();
}

}  // namespace eng
