#include "standins/WireCipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "common/Hex.h"

namespace standins {
namespace {

const EVP_CIPHER* CipherFor(size_t keyBytes) {
  switch (keyBytes) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      return nullptr;
  }
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Run(const std::string& key, const unsigned char* in, size_t n, bool encrypt) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (!cipher) return std::nullopt;
  Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::string out(n + 16, '\0');
  int len = 0, tail = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const bool ok = EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, nullptr, encrypt ? 1 : 0) == 1 &&
                  EVP_CipherUpdate(ctx.get(), o, &len, in, static_cast<int>(n)) == 1 &&
                  EVP_CipherFinal_ex(ctx.get(), o + len, &tail) == 1;
  if (!ok) {
    ERR_clear_error();
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(len + tail));
  return out;
}

}  // namespace

std::string WireCipher::Encrypt(const std::string& plain) const {
  auto raw = Run(key_, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), true);
  if (!raw) return "";
  std::string b64(4 * ((raw->size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                reinterpret_cast<const unsigned char*>(raw->data()), static_cast<int>(raw->size()));
  b64.resize(static_cast<size_t>(n));
  return b64;
}

std::optional<std::string> WireCipher::Decrypt(const std::string& base64) const {
  if (base64.empty() || base64.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> raw(base64.size() / 4 * 3);
  int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                          static_cast<int>(base64.size()));
  if (n < 0) {
    ERR_clear_error();
    return std::nullopt;
  }
  if (base64[base64.size() - 1] == '=') --n;
  if (base64[base64.size() - 2] == '=') --n;
  return Run(key_, raw.data(), static_cast<size_t>(n), false);
}

std::string WireCipher::Md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr);
  return eng::Hex::Lower(digest, len);
}

std::string WireCipher::RandomHex(size_t digits) {
  std::vector<unsigned char> bytes((digits + 1) / 2);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
  std::string out = eng::Hex::Lower(bytes.data(), bytes.size());
  out.resize(digits);
  return out;
}

}  // namespace standins
