/*
 * Collects the engine's log lines for one test and fails it over errors nobody announced. The sink
 * appends to two parallel vectors, one holding the line and one its expected flag; the Expect
 * calls raise flags, and the destructor reports each line whose flag is still down.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
  eng::Log::SetSink([this](eng::LogLevel level, const std::string& text) {
    lines_.push_back({level, text});
    // Only errors start out unexpected, so lines of other levels cannot fail the test.
    expected_.push_back(level != eng::LogLevel::Error);
  });
}

LogCapture::~LogCapture() {
  // The sink captures this, so it is replaced before the vectors it writes to are destroyed.
  eng::Log::SetSink({});
  if (allowAll_) return;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!expected_[i]) ADD_FAILURE() << "unexpected error logged: " << lines_[i].text;
  }
}

std::vector<std::string> LogCapture::Infos() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == eng::LogLevel::Info) out.push_back(l.text);
  return out;
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == eng::LogLevel::Error) out.push_back(l.text);
  return out;
}

bool LogCapture::Has(const std::string& text) const {
  for (const auto& l : lines_)
    if (l.text == text) return true;
  return false;
}

bool LogCapture::HasContaining(const std::string& part) const {
  for (const auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

// Marks all exact matches logged so far; the same error logged later needs another call.
bool LogCapture::ExpectError(const std::string& text) {
  bool found = false;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].level == eng::LogLevel::Error && lines_[i].text == text) expected_[i] = found = true;
  return found;
}

bool LogCapture::ExpectErrorContaining(const std::string& part) {
  bool found = false;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].level == eng::LogLevel::Error && lines_[i].text.find(part) != std::string::npos)
      expected_[i] = found = true;
  return found;
}

}  // namespace testing_support
