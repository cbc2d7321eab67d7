#pragma once
// One simulated player from the first start for a span of game time: the game opened and closed as
// the strategy's sessions say, the player's look and taps before every frame, the journal after it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "sim/AdPolicy.h"
#include "sim/Journal.h"
#include "sim/SimPlayer.h"

struct SimRunOptions {
  SimPlayer::Strategy strategy = SimPlayer::Strategy::Greedy;
  AdPolicy::Kind ads = AdPolicy::Kind::Never;
  double adShare = 0.5;  // of the offers, for "sometimes"
  uint64_t seed = 1;
  double seconds = 3600;                      // game time
  float step = 1.f / 60;                      // frame length
  std::map<std::string, std::string> tables;  // replacements of shipped tables (name -> JSON rows)
  bool services = true;
  bool lateGame = false;  // start from the late game (SimSetup::lateGame)
  // Called now and then with the game time reached.
  std::function<void(double reached)> progress;
};

struct SimRunResult {
  std::string strategy, ads;
  uint64_t seed = 1;
  double seconds = 0;
  float step = 0;
  Journal journal;
  int64_t frames = 0;
  double realSeconds = 0;  // how long the run took
  int64_t errors = 0;      // error lines the game logged
  std::string lastError;
};

SimRunResult RunSim(const SimRunOptions& options);
