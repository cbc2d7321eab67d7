#pragma once
// The settings of ConfigTbl that the program reads, each with the type it is read as and whether the
// read supplies a default. A settings table that lacks a key read without default, or holds a value
// that does not convert, stops the game at the first read of it; a downloaded table is held to this
// list before it is used. Code that starts reading a new setting adds it here.
#include <string>
#include <vector>

class ConfigTbl;

struct SettingKey {
  enum class Type { Int, Float, String, FloatAndInt };
  const char* key;
  Type type;
  bool hasDefault;
};

class SettingKeys {
 public:
  static const std::vector<SettingKey>& All();
  // Why the table cannot serve the game: the first setting that is missing (read without default)
  // or does not convert to its type; "" when every setting reads.
  static std::string Check(const ConfigTbl& table);
};
