/*
 * Keeps a line of UTF-8 text and tells listeners about it. SetText and Insert pass their input
 * through Filter, and a resulting change goes through Changed, which refreshes the shown nodes
 * before the listeners run. Insert and Backspace work only on a field that is focused and
 * interactable, while SetText works at any time.
 */
#include "engine/widgets/InputField.h"

#include <limits>

#include "engine/core/Node.h"
#include "engine/io/Utf8.h"
#include "engine/widgets/Text.h"

namespace eng {

size_t InputField::CodePoints(const std::string& utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    const size_t len = Utf8::Decode(utf8, i, cp);
    // An undecodable byte counts as one, so the loop always advances.
    i += len ? len : 1;
    ++n;
  }
  return n;
}

// Room counts kept code points only; refused ones use none of it. With IntegerNumber and room 2,
// "a1b23" gives "12".
std::string InputField::Filter(const std::string& utf8, size_t room) const {
  std::string out;
  for (size_t i = 0; i < utf8.size() && room > 0;) {
    char32_t cp;
    const size_t len = Utf8::Decode(utf8, i, cp);
    if (len == 0) {
      ++i;
      continue;
    }
    const std::string ch = utf8.substr(i, len);
    i += len;
    if (cp < 0x20 || cp == 0x7F) continue;  // one line: no newlines, tabs or other controls
    const bool digit = cp >= '0' && cp <= '9';
    const bool latin = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    if (contentType == ContentType::IntegerNumber && !digit) continue;
    if (contentType == ContentType::Alphanumeric && !digit && !latin) continue;
    out += ch;
    --room;
  }
  return out;
}

void InputField::SetText(const std::string& text) {
  const size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) : std::numeric_limits<size_t>::max();
  const std::string filtered = Filter(text, room);
  if (filtered == text_) {
    Refresh();
    return;
  }
  text_ = filtered;
  Changed();
}

void InputField::Focus() {
  if (!interactable) return;
  focused_ = true;
}

void InputField::Blur() {
  if (!focused_) return;
  focused_ = false;
  // The copy lets a listener add listeners during the loop. Focus is already cleared, so a nested
  // Blur returns at once.
  const auto snapshot = endEditListeners_;
  for (const auto& l : snapshot) l(text_);
}

void InputField::Insert(const std::string& utf8) {
  if (!focused_ || !interactable) return;
  size_t room = std::numeric_limits<size_t>::max();
  if (characterLimit > 0) {
    const size_t have = CodePoints(text_);
    // The text can already exceed a limit lowered later: 5 characters against a limit of 3 must
    // give 0, not an unsigned wrap.
    room = have >= static_cast<size_t>(characterLimit) ? 0 : static_cast<size_t>(characterLimit) - have;
  }
  const std::string add = Filter(utf8, room);
  if (add.empty()) return;
  text_ += add;
  Changed();
}

void InputField::Backspace() {
  if (!focused_ || !interactable || text_.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the start of the last character. For the
  // bytes 61 C3 A9, i goes from 2 to 1 and only 61 stays.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
  Changed();
}

void InputField::AddValueChangedListener(Listener l) {
  if (l) valueListeners_.push_back(std::move(l));
}
void InputField::AddEndEditListener(Listener l) {
  if (l) endEditListeners_.push_back(std::move(l));
}

void InputField::Changed() {
  Refresh();
  const auto snapshot = valueListeners_;
  for (const auto& l : snapshot) l(text_);
}

void InputField::Refresh() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->SetActive(text_.empty());
}

}  // namespace eng
