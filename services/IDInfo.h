#pragma once
// The real-name service's identity record (also what the device stores) and its answer envelope.
#include <cstdint>
#include <string>

#include "foundation/JsonRecord.h"

struct idsInfo {
  std::string md5_id_card;
};
JSON_RECORD(idsInfo, md5_id_card)

struct IDInfo {
  std::string real_name;
  std::string id_card;
  int32_t age = 0;
  int32_t status = 0;  // 0 not verified, 2 not final (asked again at the next start)
  idsInfo ids;
  std::string pi;  // the service's id of the person, sent back in the login report
};
JSON_RECORD(IDInfo, real_name, id_card, age, status, ids, pi)

struct CheckIDResp {
  int32_t code = 0;  // 0 = success
  IDInfo data;
  std::string msg;
};
JSON_RECORD(CheckIDResp, code, data, msg)
