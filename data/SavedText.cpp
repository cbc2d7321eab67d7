#include "data/SavedText.h"

#include <algorithm>
#include <cstring>

#include "foundation/Cryption.h"

namespace {
constexpr size_t kBlock = 16;
constexpr size_t kSpan = 16 * kBlock;
}  // namespace

const std::string& SavedText::Of(const std::string& json) {
  try {
    if (_made && json.size() == _jsonSize) {
      // The same length, so the same padding: each run of changed blocks on its own (a save changes
      // numbers far apart, the time of the save among them).
      const size_t n = json.size();
      for (size_t at = 0; at < n;) {
        // Most of the record is as it was: whole spans of blocks are passed over at once.
        if (n - at >= kSpan && std::memcmp(json.data() + at, _padded.data() + at, kSpan) == 0) {
          at += kSpan;
          continue;
        }
        if (std::memcmp(json.data() + at, _padded.data() + at, std::min(kBlock, n - at)) == 0) {
          at += kBlock;
          continue;
        }
        size_t end = at + kBlock;
        while (end < n && std::memcmp(json.data() + end, _padded.data() + end, std::min(kBlock, n - end)) != 0)
          end += kBlock;
        Encrypt(json, at, end);
        at = end;
      }
      return _text;
    }
    // A new length moves every byte after the first change, and its padding may differ.
    const size_t common = std::min(json.size(), _made ? _jsonSize : 0);
    const size_t first = static_cast<size_t>(
        std::mismatch(json.begin(), json.begin() + static_cast<std::ptrdiff_t>(common), _padded.begin()).first -
        json.begin());
    _made = false;
    const size_t pad = kBlock - json.size() % kBlock;  // PKCS#7: 1 to 16 bytes, each holding the count
    const size_t size = json.size() + pad;
    _padded.resize(size);
    std::memset(_padded.data() + json.size(), static_cast<int>(pad), pad);
    _bytes.resize(size);
    _text.resize((size + 2) / 3 * 4);
    _jsonSize = json.size();
    Encrypt(json, first / kBlock * kBlock, size);
    _made = true;
  } catch (...) {
    _made = false;  // half made: the next save starts from nothing
    throw;
  }
  return _text;
}

void SavedText::Encrypt(const std::string& json, size_t from, size_t to) {
  std::copy(json.begin() + static_cast<std::ptrdiff_t>(from),
            json.begin() + static_cast<std::ptrdiff_t>(std::min(to, json.size())),
            _padded.begin() + static_cast<std::ptrdiff_t>(from));
  _cipher.EncryptBlocks(reinterpret_cast<const unsigned char*>(_padded.data()) + from, to - from,
                        reinterpret_cast<unsigned char*>(_bytes.data()) + from);
  // Base64 takes 3 bytes to 4 characters: the groups that hold the changed blocks.
  const size_t start = from / 3 * 3;
  const size_t stop = std::min(_bytes.size(), (to + 2) / 3 * 3);
  Cryption::Base64EncodeTo(reinterpret_cast<const unsigned char*>(_bytes.data()) + start, stop - start,
                           _text.data() + start / 3 * 4);
}
