/*
 * Condenses a run's journal into the figures it is judged by. Of walks the events once, noting
 * first times and collecting walls; the other methods answer questions from those results.
 */
#include "sim/RunSummary.h"

#include <algorithm>

#include "sim/SimRun.h"

RunSummary RunSummary::Of(const SimRunResult& run) {
  RunSummary s;
  s.seconds = run.seconds;
  const Journal& j = run.journal;
  s.adShare = j.earned() > 0 ? j.adEarned() / j.earned() : 0;
  // The level the run started at: a late-game start is not at level 1.
  for (const SimSample& x : j.samples())
    if (x.open) {
      s.startLevel = x.level;
      break;
    }
  double lastT = 0, lastPlayed = 0;
  const auto gap = [&](double t, double played) {
    if (played - lastPlayed > kWallSeconds) s.walls.push_back({lastT, t, played - lastPlayed});
    lastT = t;
    lastPlayed = played;
  };
  for (const SimEvent& e : j.events()) {
    if (e.kind == "withdraw") {
      // emplace keeps the first time a tier appears; a withdrawal does not end a wall.
      s.tierAt.emplace(e.value, e.t);
      continue;
    }
    if (e.kind == "level") {
      s.levelAt.emplace(e.value, e.t);
      // A level gained before the first open sample would hide the true start: reaching 2 proves a
      // start at 1 or lower.
      s.startLevel = std::min(s.startLevel, e.value - 1);
    }
    gap(e.t, e.played);
  }
  const double endPlayed = j.samples().empty() ? 0 : j.samples().back().played;
  gap(run.seconds, endPlayed);
  return s;
}

int RunSummary::LevelAt(double t) const {
  int level = startLevel;
  for (const auto& [lv, at] : levelAt)
    if (at <= t) level = std::max(level, lv);
  return level;
}

namespace {
// The part of a wall's play that falls before `until`, in proportion to its game time.
double PlayedBefore(const Wall& w, double until) {
  if (w.from >= until) return 0;
  const double span = w.to - w.from;
  // A wall from 0 to 1000 with 600 seconds played counts as 300 at `until` 500.
  return w.played * (span > 0 ? std::min(1.0, (until - w.from) / span) : 1.0);
}
}  // namespace

const Wall* RunSummary::LongestWallBefore(double until) const {
  const Wall* best = nullptr;
  for (const Wall& w : walls)
    if (w.from < until && (!best || PlayedBefore(w, until) > PlayedBefore(*best, until))) best = &w;
  return best;
}

double RunSummary::LongestWall(double until) const {
  const Wall* w = LongestWallBefore(until);
  return w ? PlayedBefore(*w, until) : 0;
}
