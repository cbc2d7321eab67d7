#pragma once
// The failure of a request to one of the game's services (game server, real-name and risk service).
// Network failures use the fixed codes 1000 (game server) and 1001 (real-name and risk service);
// the game server sends its own as the JSON text of this record.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"

struct NetError {
  int32_t errorCode = 0;
  std::string errorMsg;
  int32_t action = 0;
};
JSON_RECORD(NetError, errorCode, errorMsg, action)
