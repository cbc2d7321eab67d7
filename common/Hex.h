#pragma once
// Bytes as lowercase hexadecimal text, two digits a byte: identifiers, digests and tokens.
#include <cstddef>
#include <string>

namespace eng {

class Hex {
 public:
  static std::string Lower(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(size * 2, '\0');
    for (size_t i = 0; i < size; ++i) {
      out[2 * i] = kDigits[bytes[i] >> 4];
      out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    return out;
  }
};

}  // namespace eng
