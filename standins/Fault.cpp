/*
 * Turns one fault text into a Fault, cutting it from the outside in: the id before the first '=',
 * then the count after '@', then the argument after ':'. The first problem found ends the parse
 * with its message in *error, and *id is written only on success.
 */
#include "standins/Fault.h"

#include <charconv>

namespace standins {
namespace {
// The whole text must be a number that fits an int: "5" and "-5" pass, while "", "+5", " 5" and
// "5ms" do not.
bool ToInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<Fault> Fault::Parse(const std::string& faultText, std::string* id, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Fault> {
    if (error) *error = "bad --fault '" + faultText + "': " + why;
    return std::nullopt;
  };
  const size_t eq = faultText.find('=');
  if (eq == std::string::npos || eq == 0) return fail("expected ID=KIND[:ARG][@COUNT]");
  std::string rest = faultText.substr(eq + 1);
  Fault f;
  // From "connect=delay:500@3" rest is "delay:500@3"; the count comes off first, so that the
  // argument is "500" and not "500@3".
  if (const size_t at = rest.find('@'); at != std::string::npos) {
    if (!ToInt(rest.substr(at + 1), f.count) || f.count < 1) return fail("COUNT must be a positive integer");
    rest.resize(at);
  }
  std::string kind = rest, arg;
  if (const size_t colon = rest.find(':'); colon != std::string::npos) {
    kind = rest.substr(0, colon);
    arg = rest.substr(colon + 1);
  }
  // Tells "timeout", which takes the default 60000, from "timeout:", whose empty argument is
  // refused.
  const bool hasArg = rest.find(':') != std::string::npos;
  if (kind == "delay" || kind == "timeout" || kind == "lost") {
    f.kind = kind == "delay" ? Kind::Delay : kind == "timeout" ? Kind::Timeout : Kind::Lost;
    f.arg = kind == "delay" ? 0 : 60000;
    if ((kind == "delay" || hasArg) && (!ToInt(arg, f.arg) || f.arg < 0))
      return fail("MS must be a non-negative integer");
  } else if (kind == "status") {
    f.kind = Kind::Status;
    if (!ToInt(arg, f.arg) || f.arg < 100 || f.arg > 599) return fail("CODE must be an HTTP status (100-599)");
  } else if (kind == "refuse" || kind == "malformed" || kind == "empty") {
    if (hasArg) return fail(kind + " takes no argument");
    f.kind = kind == "refuse" ? Kind::Refuse : kind == "malformed" ? Kind::Malformed : Kind::Empty;
  } else {
    return fail("unknown kind '" + kind + "'");
  }
  if (id) *id = faultText.substr(0, eq);
  return f;
}

}  // namespace standins
