#pragma once
// Reads the entries that can still be read from a damaged settings file, without SQLite's b-tree code
// (which gives up at the first bad cell of a page). It reads the file's pages itself, the
// write-ahead log's committed frames over them, walks the key/value table from its root page and
// decodes every cell whose pointer, record and overflow chain hold together; a cell that does not is
// skipped, so one bad pointer costs one entry (or, on an inner page, the entries below it) instead of
// the whole table.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace eng {

struct SettingsEntry {
  std::string key;
  std::variant<int64_t, std::string> value;
};

class SettingsSalvage {
 public:
  // Entries of the table whose root is page rootPage, in key order. Empty when the file cannot be
  // read at all (no usable header).
  static std::vector<SettingsEntry> Read(const std::string& path, uint32_t rootPage);
};

}  // namespace eng
