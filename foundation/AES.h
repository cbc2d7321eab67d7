#pragma once
// The shared text cipher of the game, keyed with the deployment's network key (eng::Deploy), made on
// first use. Used for the table-update package and the real-name service secret.
#include <string>

class Cryption;

class AES {
 public:
  static std::string Encrypt(const std::string& input);
  // Throws CryptoError when input does not decrypt.
  static std::string Decrypt(const std::string& input);

 private:
  // Throws CryptoError when no usable network key is configured (retried on the next use).
  static const Cryption& Shared();
};
