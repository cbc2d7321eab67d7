#pragma once
// Whether tables that parsed can be played. Absent fields read as zero, so a downloaded or stored
// table can read well and still leave the game with no farm to open, no level to start at or a store
// that sells for nothing, at every start it is kept for. A downloaded package and a stored override
// are held to these checks before they are used; the shipped tables are ours and are not.
#include <functional>
#include <string>

class TableClassBase;

class TablePlayable {
 public:
  // The registered table of a class name, or nullptr.
  using Lookup = std::function<const TableClassBase*(const std::string& className)>;

  // Why one table, read from its text (a JSON array), cannot be played; "" when it can. The settings
  // table needs every setting the game reads (SettingKeys); every other table needs rows, each with
  // every field of its record, and the rows the game starts from (farm kind 1, player level 1,
  // store level 1).
  static std::string Check(const std::string& className, const std::string& text, const TableClassBase& table);
  // Why the tables together cannot be played; "" when they can: every farm kind has its level-1 farm
  // row and every farm kind a player level unlocks exists. A link to a table that is not there is
  // not checked.
  static std::string CheckLinks(const Lookup& find);
};
