/*
 * Reads simulated runs and their pacing thresholds from JSON, and judges a finished run against
 * them. Load turns the minutes and hours of the text into seconds, the unit Judge compares in, and
 * gives up on the whole text at the first bad entry by throwing. Judge has to get the result of
 * the same run the thresholds were loaded with, since it checks nothing but the
 * strategy-independent numbers and takes the names in its messages from the result.
 */
#include "sim/Pacing.h"

#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "sim/RunSummary.h"

namespace {

// Fractions are cut off and minutes do not roll over into hours: 125.9 seconds reads 2:05 and 3725
// seconds reads 62:05.
std::string Minutes(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds) / 60, static_cast<int>(seconds) % 60);
  return text;
}

// Returns seconds, so 1.5 becomes 90. A missing key, a value that is no number, zero and negative
// values all throw.
double PositiveMinutes(const nlohmann::json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_number() || !(j[key].get<double>() > 0))
    throw std::invalid_argument(std::string("a threshold needs a positive \"") + key + "\": " + j.dump());
  return j[key].get<double>() * 60;
}

}  // namespace

std::vector<PacingRun> Pacing::Load(const std::string& text, const std::map<std::string, std::string>& tables) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string("not JSON: ") + e.what());
  }
  if (!doc.contains("runs") || !doc["runs"].is_array()) throw std::invalid_argument("no \"runs\" list");
  std::vector<PacingRun> runs;
  for (const nlohmann::json& r : doc["runs"]) {
    PacingRun p;
    const auto strategy = SimPlayer::Parse(r.value("strategy", "greedy"));
    // A missing name falls back to the default, but a name that is present and unknown is refused
    // below.
    const auto ads = AdPolicy::Parse(r.value("ads", "never"));
    if (!strategy || !ads) throw std::invalid_argument("unknown strategy or advert policy in " + r.dump());
    p.run.strategy = *strategy;
    p.run.ads = *ads;
    p.run.seed = r.value("seed", 1);
    p.run.seconds = r.value("hours", 1.0) * 3600;
    p.run.step = r.value("step", 1.0f / 60);
    p.run.tables = tables;
    for (const nlohmann::json& t : r.value("thresholds", nlohmann::json::array())) {
      PacingThreshold th;
      // The first key found decides the kind, so an entry with both "level" and "withdrawTier" is
      // a level threshold.
      if (t.contains("level")) {
        th.kind = PacingThreshold::Kind::Level;
        th.target = t["level"].get<int>();
        th.seconds = PositiveMinutes(t, "withinMinutes");
      } else if (t.contains("withdrawTier")) {
        th.kind = PacingThreshold::Kind::WithdrawTier;
        th.target = t["withdrawTier"].get<int>();
        th.seconds = PositiveMinutes(t, "withinMinutes");
      } else if (t.contains("longestWallMinutes")) {
        th.kind = PacingThreshold::Kind::LongestWall;
        th.wallSeconds = PositiveMinutes(t, "longestWallMinutes");
        th.seconds = PositiveMinutes(t, "duringMinutes");
      } else {
        throw std::invalid_argument("a threshold needs \"level\", \"withdrawTier\" or \"longestWallMinutes\": " +
                                    t.dump());
      }
      // A run of one hour cannot settle a threshold of 90 minutes, so it is refused here; one of
      // exactly 60 minutes passes.
      if (th.seconds > p.run.seconds)
        throw std::invalid_argument("a threshold looks past the end of its run: " + t.dump());
      p.thresholds.push_back(th);
    }
    runs.push_back(std::move(p));
  }
  return runs;
}

std::vector<PacingVerdict> Pacing::Judge(const PacingRun& pacing, const SimRunResult& result) {
  const RunSummary s = RunSummary::Of(result);
  const std::string who = result.strategy + "/" + result.ads + ": ";
  std::vector<PacingVerdict> out;
  for (const PacingThreshold& t : pacing.thresholds) {
    PacingVerdict v;
    switch (t.kind) {
      case PacingThreshold::Kind::Level: {
        const auto at = s.levelAt.find(t.target);
        // A target of 1 or less holds even without an entry in levelAt; a higher one needs an
        // entry no later than the limit.
        v.held = t.target <= 1 || (at != s.levelAt.end() && at->second <= t.seconds);
        v.message = who + "level " + std::to_string(t.target) + " within " + Minutes(t.seconds) + ": ";
        // A level reached too late still shows its time, so the message tells a near miss from a
        // level never reached.
        v.message += at != s.levelAt.end()
                         ? "reached at " + Minutes(at->second)
                         : "not reached; level " + std::to_string(s.LevelAt(t.seconds)) + " at " + Minutes(t.seconds);
        break;
      }
      case PacingThreshold::Kind::WithdrawTier: {
        const auto at = s.tierAt.find(t.target);
        v.held = at != s.tierAt.end() && at->second <= t.seconds;
        v.message = who + "withdrawal tier " + std::to_string(t.target) + " within " + Minutes(t.seconds) + ": ";
        v.message += at != s.tierAt.end() ? "first taken at " + Minutes(at->second) : "never taken";
        break;
      }
      case PacingThreshold::Kind::LongestWall: {
        const Wall* w = s.LongestWallBefore(t.seconds);
        const double longest = s.LongestWall(t.seconds);
        // A wait exactly as long as the limit still holds.
        v.held = longest <= t.wallSeconds;
        v.message = who + "no wait over " + Minutes(t.wallSeconds) + " in the first " + Minutes(t.seconds) + ": ";
        // The pointer is null when there is no wall to name, so it is tested before its start is
        // read.
        v.message += w ? "longest " + Minutes(longest) + " from " + Minutes(w->from) : "no wall";
        break;
      }
    }
    // Failed thresholds are added too, so the verdicts match the thresholds in number and order.
    out.push_back(v);
  }
  return out;
}
