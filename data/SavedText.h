#pragma once
// The saved form of one record, Base64(AES-ECB-PKCS7(JSON)), kept from save to save. A save changes a
// few numbers of a record of some kilobytes, and ECB encrypts every 16-byte block on its own: only
// the blocks from the first changed byte to the last one are encrypted and encoded again, and the
// text is exactly what encrypting the whole record makes.
#include <cstddef>
#include <string>

class Cryption;

class SavedText {
 public:
  explicit SavedText(const Cryption& cipher) : _cipher(cipher) {}

  // The saved form of json (valid until the next call).
  const std::string& Of(const std::string& json);

 private:
  // Encrypts and encodes the blocks [from, to) of json (to may reach into the padding).
  void Encrypt(const std::string& json, size_t from, size_t to);

  const Cryption& _cipher;
  bool _made = false;    // the three below hold the last JSON's saved form
  size_t _jsonSize = 0;  // the last JSON's length
  std::string _padded;   // the last JSON with its padding
  std::string _bytes;    // its cipher bytes
  std::string _text;     // their Base64
};
