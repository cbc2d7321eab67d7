#pragma once
// Captures the engine's log for one test. Error lines the test did not expect fail it: call
// ExpectError(text) (exact) or ExpectErrorContaining(part) for every error the case provokes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Log.h"

namespace testing_support {

struct LoggedLine {
  eng::LogLevel level;
  std::string text;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();  // reports unexpected error lines as test failures

  const std::vector<LoggedLine>& lines() const { return lines_; }
  std::vector<std::string> Infos() const;
  std::vector<std::string> Errors() const;
  bool Has(const std::string& text) const;
  bool HasContaining(const std::string& part) const;
  // Marks error lines as expected; returns true when such a line was logged.
  bool ExpectError(const std::string& text);
  bool ExpectErrorContaining(const std::string& part);
  void AllowErrors() { allowAll_ = true; }
  void Clear() {
    lines_.clear();
    expected_.clear();
  }

 private:
  std::vector<LoggedLine> lines_;
  std::vector<bool> expected_;
  bool allowAll_ = false;
};

}  // namespace testing_support
