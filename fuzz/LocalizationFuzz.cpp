// The localisation reader on any file text, and the formatter on every text it yields (localised
// texts are format patterns such as "{0}/{1}" or "{0:0.00}元").
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Utf8.h"
#include "foundation/Errors.h"
#include "foundation/Format.h"
#include "foundation/LocalizationManager.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const std::vector<FormatValue>& Values() {
  static const std::vector<FormatValue> values{int32_t{12},         0.35f, 1234567.891, int64_t{-86400},
                                               std::string("金币"), true,  uint32_t{7}};
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  const bool utf8 = eng::Utf8::IsValid(text);
  for (const auto& [key, value] : LocalizationManager::Parse(text)) {
    fuzz::Check(key.find_first_of("\r\n") == std::string::npos, "a key spans lines", key);
    fuzz::Check(value.find('\r') == std::string::npos, "a value spans lines", value);
    fuzz::Check(key.empty() || (!IsAsciiBlank(key.front()) && !IsAsciiBlank(key.back())), "a key is not trimmed", key);
    // Trimming takes whole characters: a file in UTF-8 yields UTF-8 texts.
    if (utf8) fuzz::Check(eng::Utf8::IsValid(key) && eng::Utf8::IsValid(value), "trimming cut a character", key);
    try {
      Format::Composite(value, Values());
    } catch (const FormatError&) {
    }
  }
  return 0;
}
