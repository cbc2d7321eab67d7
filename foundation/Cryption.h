#pragma once
// AES in ECB mode with PKCS#7 padding over the UTF-8 bytes of a text, written as standard Base64 (no
// line breaks). The key string's own UTF-8 bytes are the key: 16, 24 or 32 bytes choose AES-128, -192
// or -256. Both transforms are built once and reused; a lock makes the object safe to share between
// threads.
//
// Decrypting raises CryptoError when the input is empty or not Base64, when the padding is not valid
// (a wrong key or damaged text) or when the result is not UTF-8 text (which catches most wrong keys
// that happen to pass the padding check). OpenSSL's error queue is left empty after a failure. The
// browser build (FARM_CRYPTO_NETTLE) takes the same AES from nettle, a much smaller library.
#include <memory>
#include <mutex>
#include <string>

#include "foundation/ICryption.h"

#ifdef FARM_CRYPTO_NETTLE
struct CryptionKey;  // nettle's key schedule (Cryption.cpp)
using CryptionContext = CryptionKey;
#else
typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;
using CryptionContext = EVP_CIPHER_CTX;
#endif

class Cryption : public ICryption {
 public:
  // Throws CryptoError when the key is not 16, 24 or 32 bytes long.
  explicit Cryption(const std::string& key);
  ~Cryption() override;
  Cryption(const Cryption&) = delete;
  Cryption& operator=(const Cryption&) = delete;

  std::string ConductEncryption(const std::string& input) const override;
  std::string ConductDecrypt(const std::string& input) const override;

  // Encrypts whole 16-byte blocks (size a multiple of 16) without padding into out. ECB encrypts every
  // block on its own, so these are the very blocks ConductEncryption makes of the same bytes.
  void EncryptBlocks(const unsigned char* in, size_t size, unsigned char* out) const;

  // Standard Base64 without line breaks, and its strict inverse (white space is ignored); the decoder
  // throws CryptoError on anything else.
  static std::string Base64Encode(const unsigned char* data, size_t size);
  // The same into out, (size + 2) / 3 * 4 characters. A part that starts at a multiple of 3 bytes
  // encodes to the matching part of the whole text.
  static void Base64EncodeTo(const unsigned char* data, size_t size, char* out);
  static std::string Base64Decode(const std::string& text);

 private:
  struct CtxDeleter {
    void operator()(CryptionContext* ctx) const;
  };
  std::unique_ptr<CryptionContext, CtxDeleter> _encryptor;
  std::unique_ptr<CryptionContext, CtxDeleter> _decryptor;
#ifndef FARM_CRYPTO_NETTLE
  std::unique_ptr<CryptionContext, CtxDeleter> _blockEncryptor;  // no padding; under _encryptLock
#endif
  mutable std::mutex _encryptLock;
  mutable std::string _encryptBuffer;  // under _encryptLock
  mutable std::mutex _decryptLock;
};
