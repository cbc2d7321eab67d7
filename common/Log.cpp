/*
 * Passes each line to the installed sink, or to spdlog while the sink is empty.
 */
#include "common/Log.h"

#include <spdlog/spdlog.h>

namespace eng {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

void Write(LogLevel level, const std::string& text) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  if (level == LogLevel::Error) {
    // The text goes in as an argument, so braces inside it are printed as they stand.
    spdlog::error("{}", text);
  } else {
    spdlog::info("{}", text);
  }
}
}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace eng
