#pragma once
// The figures that judge a run: when each player level and each withdrawal tier was first reached,
// the level after an hour, a day and a week, the walls (stretches of more than five minutes of play
// without any progress: no level, farm, farm level, star or store level) and the share of the gold
// that came from videos.
#include <map>
#include <vector>

struct SimRunResult;

struct Wall {
  double from = 0, to = 0;  // game time
  double played = 0;        // seconds of play it lasted
};

struct RunSummary {
  static constexpr double kWallSeconds = 300;

  std::map<int, double> levelAt;  // level -> game time first reached
  std::map<int, double> tierAt;   // withdrawal tier -> game time of its first withdrawal
  std::vector<Wall> walls;
  double adShare = 0;
  double seconds = 0;
  int startLevel = 1;

  static RunSummary Of(const SimRunResult& run);
  // Level held at game time t (the start level before any event).
  int LevelAt(double t) const;
  // The longest wall that starts before game time `until` (its length cut at `until`), in seconds of
  // play; 0 without walls.
  double LongestWall(double until) const;
  const Wall* LongestWallBefore(double until) const;
};
