#pragma once
// The engine's log: info and error lines. Game code logs fixed message texts through it (support
// and tools search the logs for them word for word); tests replace the sink to capture and assert
// exact lines.
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(const std::string& text);
  static void Error(const std::string& text);

  // Replaces where lines go (an empty sink restores the default console logger).
  static void SetSink(Sink sink);
};

}  // namespace eng
