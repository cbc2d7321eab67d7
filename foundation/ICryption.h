#pragma once
// A text cipher: text in, protected text out, and back. The network layers start with the
// pass-through NoCryption and switch to a Cryption once they know a key.
#include <string>

class ICryption {
 public:
  virtual ~ICryption() = default;
  virtual std::string ConductEncryption(const std::string& input) const = 0;
  // Throws CryptoError when input does not decrypt (not Base64, wrong key, damaged text).
  virtual std::string ConductDecrypt(const std::string& input) const = 0;
};
