#pragma once
// Pacing thresholds: runs of the simulator and what each must reach, kept as JSON in the repository:
//   {"runs": [{"strategy": "greedy", "ads": "always", "hours": 1, "seed": 1, "step": 0.0166667,
//              "thresholds": [{"level": 3, "withinMinutes": 3},
//                             {"withdrawTier": 1, "withinMinutes": 15},
//                             {"longestWallMinutes": 5, "duringMinutes": 60}]}]}
// A verdict names the threshold, the run and the figure it measured.
#include <map>
#include <string>
#include <vector>

#include "sim/SimRun.h"

struct PacingThreshold {
  enum class Kind { Level, WithdrawTier, LongestWall };
  Kind kind = Kind::Level;
  int target = 0;          // the level or the tier
  double seconds = 0;      // within (level, tier) or during (wall)
  double wallSeconds = 0;  // the longest wall allowed
};

struct PacingRun {
  SimRunOptions run;
  std::vector<PacingThreshold> thresholds;
};

struct PacingVerdict {
  bool held = false;
  std::string message;
};

class Pacing {
 public:
  // Throws std::invalid_argument naming what is wrong with the text. `tables` go to every run.
  static std::vector<PacingRun> Load(const std::string& json, const std::map<std::string, std::string>& tables = {});
  static std::vector<PacingVerdict> Judge(const PacingRun& pacing, const SimRunResult& result);
};
