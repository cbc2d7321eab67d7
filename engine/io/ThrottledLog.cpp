#include "engine/io/ThrottledLog.h"

#include "common/Log.h"

namespace eng {

void ThrottledLog::Failure(const std::string& line) {
  ++run_;
  const Clock::TimePoint now = Clock::Now();
  // A clock set back counts as the interval having passed: better a line too many than silence.
  if (lastLine_ && now >= *lastLine_ && now - *lastLine_ < interval_) {
    ++unlogged_;
    return;
  }
  if (unlogged_ == 0) {
    Log::Error(line);
  } else {
    Log::Error(line + " (" + std::to_string(unlogged_) + " more like it since the last report)");
  }
  lastLine_ = now;
  unlogged_ = 0;
}

uint64_t ThrottledLog::EndRun() {
  const uint64_t run = run_;
  run_ = unlogged_ = 0;
  lastLine_.reset();
  return run;
}

}  // namespace eng
