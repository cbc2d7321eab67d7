#pragma once
// A downloaded table-update package: replacement texts keyed by asset name. TableName is a table's
// asset name (without "Tbl") or the main localisation file's name; TableValue is the whole new text
// (a JSON array of records, or the localisation file's key=value lines).
#include <string>
#include <vector>

#include "foundation/JsonRecord.h"

struct TableItem {
  std::string TableName;
  std::string TableValue;
};
JSON_RECORD(TableItem, TableName, TableValue)

struct TableJson {
  std::vector<TableItem> TableList;
};
JSON_RECORD(TableJson, TableList)
