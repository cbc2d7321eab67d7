#pragma once
// A failure the stand-ins inject on purpose, per message id, so that tests reach every error path of
// the game's clients. Given on the command line as  --fault ID=KIND[:ARG][@COUNT]
//   delay:MS     answer normally after MS milliseconds
//   timeout[:MS] hold the request without answering (MS, default 60000, or until the server stops)
//   lost[:MS]    handle the request, then hold its answer as timeout does: the server acted, the
//                client never hears of it (a lost answer)
//   refuse       the service's own refusal (game server: status "fail"; real-name/risk: code 4900;
//                version, table package and IP lookup: HTTP 503)
//   status:CODE  answer with that HTTP status and no usable body
//   malformed    answer 200 with a body the client cannot decrypt or parse
//   empty        answer 200 with an empty body
// @COUNT limits the fault to the next COUNT requests of that id (default: every request).
// Ids: the game-server message ids ("connect", "addadcount", ...), "realNameAuth", "queryRealName",
// "loginReport", "riskControl", "version", "tables", "ip", or "*" for every request.
#include <optional>
#include <string>

namespace standins {

struct Fault {
  enum class Kind { Delay, Timeout, Lost, Refuse, Status, Malformed, Empty };
  Kind kind = Kind::Refuse;
  int arg = 0;     // milliseconds for Delay/Timeout/Lost, HTTP status for Status
  int count = -1;  // requests left to fail; -1 = every request

  // Parses "ID=KIND[:ARG][@COUNT]" into id and fault; nothing (and *error set) when malformed.
  static std::optional<Fault> Parse(const std::string& faultText, std::string* id, std::string* error);
};

}  // namespace standins
