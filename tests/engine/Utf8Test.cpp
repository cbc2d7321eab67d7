/*
 * Checks UTF-8 validation against well-formed and malformed sequences, and decoding by byte
 * position. Decode and SequenceLength both take a byte offset, not a character index.
 */
#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Utf8;

TEST(Utf8, AcceptsWellFormedTextAndRefusesEveryMalformedSequence) {
  struct Case {
    const char* what;
    std::string text;
    bool valid;
  };
  // Neighbouring values pin the limits: ED 9F BF is U+D7FF and valid, ED A0 80 is U+D800 and
  // refused; F4 8F BF BF is U+10FFFF, F4 90 80 80 one above it.
  const Case cases[] = {
      {"empty", "", true},
      {"ASCII longer than a word", "sixteen ascii ch", true},
      {"two, three and four bytes", "\xC2\xA2 \xE4\xB8\xAD \xF0\x9F\x90\x94", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"just below the surrogates", "\xED\x9F\xBF", true},
      {"lone continuation byte", "abc\x80", false},
      {"overlong two bytes", "\xC1\xBF", false},
      {"overlong three bytes", "\xE0\x9F\xBF", false},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead byte F5", "\xF5\x80\x80\x80", false},
      {"cut off after ASCII run", "12345678\xE4\xB8", false},
      {"continuation replaced by ASCII",
       "\xE4"
       "a"
       "\xAD",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8::IsValid(c.text), c.valid);
  }
}

TEST(Utf8, DecodeGivesTheCodePointAndTheLengthAtAPosition) {
  // The characters start at bytes 0, 1 and 4, and the string ends at 8.
  const std::string s = "a\xE4\xB8\xAD\xF0\x9F\x90\x94";
  char32_t cp = 0;
  EXPECT_EQ(Utf8::Decode(s, 0, cp), 1u);
  EXPECT_EQ(cp, U'a');
  EXPECT_EQ(Utf8::Decode(s, 1, cp), 3u);
  EXPECT_EQ(cp, U'\u4E2D');
  EXPECT_EQ(Utf8::Decode(s, 4, cp), 4u);
  EXPECT_EQ(cp, U'\U0001F414');
  // A caller that steps by this length must stop on 0, or it would never advance.
  EXPECT_EQ(Utf8::SequenceLength(s, 2), 0u);  // inside a sequence
  EXPECT_EQ(Utf8::SequenceLength(s, s.size()), 0u);
}

}  // namespace
