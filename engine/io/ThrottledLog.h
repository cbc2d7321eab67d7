#pragma once
// An error that repeats for as long as its cause lasts (a full disk fails every save): the first one
// of a run is logged, then at most one line per interval, each saying how many were left out. Time
// comes from the engine's clock, so tests move it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/Clock.h"

namespace eng {

class ThrottledLog {
 public:
  explicit ThrottledLog(std::chrono::seconds interval = std::chrono::minutes(1)) : interval_(interval) {}

  // One failure: logged as an error line, or only counted while the interval since the last line runs.
  void Failure(const std::string& line);
  // The run is over: returns how many failures it had (0 when there was none); the next failure is
  // logged at once.
  uint64_t EndRun();

 private:
  std::chrono::seconds interval_;
  std::optional<Clock::TimePoint> lastLine_;
  uint64_t unlogged_ = 0;
  uint64_t run_ = 0;
};

}  // namespace eng
