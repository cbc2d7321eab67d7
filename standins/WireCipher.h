#pragma once
// The services' side of the text cipher the game uses on the wire: AES-ECB with PKCS#7 over the
// UTF-8 bytes, Base64 outside; the key string's bytes are the key (16/24/32 bytes: AES-128/192/256).
// Kept separate from the game's cipher on purpose: the stand-ins play the part of outside programs
// and must agree with the game byte for byte, which the tests check against known answers and
// against the game's own cipher.
// Thread-safe: every call builds its own OpenSSL context.
#include <optional>
#include <string>

namespace standins {

class WireCipher {
 public:
  explicit WireCipher(std::string key) : key_(std::move(key)) {}

  bool valid() const { return key_.size() == 16 || key_.size() == 24 || key_.size() == 32; }
  std::string Encrypt(const std::string& plain) const;                  // "" when the key is invalid
  std::optional<std::string> Decrypt(const std::string& base64) const;  // nothing: bad Base64/key/padding

  static std::string Md5Hex(const std::string& bytes);  // 32 lowercase hex digits
  static std::string RandomHex(size_t digits);          // from the OS's cryptographic source

 private:
  std::string key_;
};

}  // namespace standins
