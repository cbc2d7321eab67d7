#pragma once
// The risk-control service's answer.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"

struct RiskInfo {
  int32_t code = 0;  // 0 = passed
  std::string msg;
};
JSON_RECORD(RiskInfo, code, msg)
