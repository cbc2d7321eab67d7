#pragma once
// Strict UTF-8, the one rule every text check of the game uses (saved records, decrypted saves,
// typed input): no overlong forms, no surrogates, nothing above U+10FFFF, no truncated sequence.
#include <cstddef>
#include <string_view>

namespace eng {

class Utf8 {
 public:
  // Length (1 to 4) of the well-formed sequence starting at s[i], or 0 when it is invalid or cut off.
  static size_t SequenceLength(std::string_view s, size_t i) {
    char32_t cp;
    return Decode(s, i, cp);
  }
  // The same, and the code point in cp when the sequence is well formed.
  static size_t Decode(std::string_view s, size_t i, char32_t& cp);
  // The whole text is well formed. Runs of ASCII, the common case, are checked eight bytes at a time.
  static bool IsValid(std::string_view s);
};

}  // namespace eng
