/*
 * Turns text into AES cipher text wrapped in Base64 and back, with two builds of the same class
 * chosen by FARM_CRYPTO_NETTLE. The constructor prepares the key once for each direction, and
 * later calls reuse it. Encryption pads, ciphers into a buffer shared between calls and encodes
 * that buffer while still holding its lock. Decryption runs the path backwards on local strings,
 * then checks the padding and the UTF-8 before it returns anything. Each direction has its own
 * lock, so an encryption and a decryption can run at the same time. The Base64 code at the end
 * serves both builds.
 */
#include "foundation/Cryption.h"

#ifdef FARM_CRYPTO_NETTLE
#include <nettle/aes.h>
#else
#include <openssl/err.h>
#include <openssl/evp.h>
#endif

#include <cstdint>
#include <cstring>

#include "engine/io/Utf8.h"
#include "foundation/Errors.h"

#ifdef FARM_CRYPTO_NETTLE
// nettle's schedule for the key's length (one of the three is used).
struct CryptionKey {
  // Picks the schedule in use. While it is 0, Encrypt and Decrypt match no branch and leave out
  // untouched.
  size_t length = 0;
  aes128_ctx k128;
  aes192_ctx k192;
  aes256_ctx k256;

  // One object serves one direction, because AES decryption needs its own schedule; hence the
  // constructor makes two. A length other than 16, 24 or 32 would set no schedule, so the
  // constructor checks it first.
  void Set(bool encrypt, size_t n, const uint8_t* key) {
    length = n;
    if (n == 16) encrypt ? aes128_set_encrypt_key(&k128, key) : aes128_set_decrypt_key(&k128, key);
    if (n == 24) encrypt ? aes192_set_encrypt_key(&k192, key) : aes192_set_decrypt_key(&k192, key);
    if (n == 32) encrypt ? aes256_set_encrypt_key(&k256, key) : aes256_set_decrypt_key(&k256, key);
  }
  // Over whole blocks, each on its own (ECB).
  void Encrypt(size_t n, uint8_t* out, const uint8_t* in) const {
    if (length == 16) aes128_encrypt(&k128, n, out, in);
    if (length == 24) aes192_encrypt(&k192, n, out, in);
    if (length == 32) aes256_encrypt(&k256, n, out, in);
  }
  // Needs a key set with encrypt = false, and n a multiple of 16.
  void Decrypt(size_t n, uint8_t* out, const uint8_t* in) const {
    if (length == 16) aes128_decrypt(&k128, n, out, in);
    if (length == 24) aes192_decrypt(&k192, n, out, in);
    if (length == 32) aes256_decrypt(&k256, n, out, in);
  }
};
#endif

namespace {

#ifdef FARM_CRYPTO_NETTLE
[[noreturn]] void Fail(const std::string& what) { throw CryptoError(what); }
#else
// Null for other lengths is what lets the constructor refuse a key. ECB takes no initialisation
// vector, so the init calls pass null for it.
const EVP_CIPHER* CipherForKeyLength(size_t n) {
  switch (n) {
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

// OpenSSL keeps its error queue per thread; entries left there could be mistaken for the failure
// of a later, unrelated call on the same thread.
[[noreturn]] void Fail(const std::string& what) {
  ERR_clear_error();
  throw CryptoError(what);
}
#endif

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its 6-bit value, or to -1 outside the alphabet. The negative sign lets
// DecodeStrict gather errors with a plain OR; '=' is -1 too, so misplaced padding is refused.
struct DecodeTable {
  signed char v[256];
  constexpr DecodeTable() : v() {
    for (int i = 0; i < 256; ++i) v[i] = -1;
    for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  }
};
constexpr DecodeTable kDecode{};

// The two characters of every 12-bit group.
struct PairTable {
  char v[4096][2];
  constexpr PairTable() : v() {
    for (int i = 0; i < 4096; ++i) {
      v[i][0] = kAlphabet[i >> 6];
      v[i][1] = kAlphabet[i & 63];
    }
  }
};
constexpr PairTable kPairs{};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

#ifdef FARM_CRYPTO_NETTLE
// Defined here because CryptionKey is complete only in this file; the header just declares it.
void Cryption::CtxDeleter::operator()(CryptionContext* ctx) const { delete ctx; }

Cryption::Cryption(const std::string& key) {
  // The message names the length only: a key never goes into a log or an error text.
  if (key.size() != 16 && key.size() != 24 && key.size() != 32)
    Fail("cipher key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
  const auto* k = reinterpret_cast<const uint8_t*>(key.data());
  _encryptor.reset(new CryptionKey);
  _decryptor.reset(new CryptionKey);
  _encryptor->Set(true, key.size(), k);
  _decryptor->Set(false, key.size(), k);
}

Cryption::~Cryption() = default;

void Cryption::EncryptBlocks(const unsigned char* in, size_t size, unsigned char* out) const {
  if (size % 16 != 0) Fail("block encryption takes whole blocks");
  std::lock_guard lock(_encryptLock);
  _encryptor->Encrypt(size, out, in);
}

// ECB: every 16-byte block on its own under the key, as nettle's block function does over a run of
// blocks; PKCS#7 padding fills the last one.
std::string Cryption::ConductEncryption(const std::string& input) const {
  std::lock_guard lock(_encryptLock);
  // Between 1 and 16, never 0: 5 bytes get 11 more, and 16 bytes get a whole extra block, so the
  // last byte is a pad count whatever the input length.
  const size_t pad = 16 - input.size() % 16;
  const size_t n = input.size() + pad;
  // The buffer only grows, so it may hold old bytes past n; use n as the length, not the buffer's
  // size.
  if (_encryptBuffer.size() < n) _encryptBuffer.resize(n);
  auto* out = reinterpret_cast<uint8_t*>(_encryptBuffer.data());
  std::memcpy(out, input.data(), input.size());
  std::memset(out + input.size(), static_cast<int>(pad), pad);
  _encryptor->Encrypt(n, out, out);
  // Must stay under the lock: another call could overwrite the shared buffer before it is encoded.
  return Base64Encode(out, n);
}

std::string Cryption::ConductDecrypt(const std::string& input) const {
  const std::string cipherBytes = Base64Decode(input);
  // Also guards the look at the last byte below, which needs at least one block.
  if (cipherBytes.empty()) Fail("nothing to decrypt");
  if (cipherBytes.size() % 16 != 0) Fail("cipher text is not a whole number of blocks");
  std::string plain(cipherBytes.size(), '\0');
  auto* out = reinterpret_cast<uint8_t*>(plain.data());
  {
    std::lock_guard lock(_decryptLock);
    _decryptor->Decrypt(cipherBytes.size(), out, reinterpret_cast<const uint8_t*>(cipherBytes.data()));
  }
  const size_t pad = out[plain.size() - 1];
  bool padded = pad >= 1 && pad <= 16;
  // Every pad byte must equal the count, as in 03 03 03. Since pad is at most 16 and the text at
  // least 16 bytes, the index stays inside.
  for (size_t i = 0; padded && i < pad; ++i) padded = out[plain.size() - 1 - i] == pad;
  if (!padded) Fail("decryption failed: bad padding (wrong key or damaged text)");
  plain.resize(plain.size() - pad);
  if (!eng::Utf8::IsValid(plain)) Fail("decryption failed: the result is not text (wrong key or damaged text)");
  return plain;
}
#else
void Cryption::CtxDeleter::operator()(CryptionContext* ctx) const { EVP_CIPHER_CTX_free(ctx); }

Cryption::Cryption(const std::string& key) {
  const EVP_CIPHER* cipher = CipherForKeyLength(key.size());
  // The message names the length only: a key never goes into a log or an error text.
  if (!cipher) Fail("cipher key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  _encryptor.reset(EVP_CIPHER_CTX_new());
  _decryptor.reset(EVP_CIPHER_CTX_new());
  _blockEncryptor.reset(EVP_CIPHER_CTX_new());
  // The contexts keep the key and cipher, so later calls pass null for both. Block encryption has
  // its own context because switched-off padding is a lasting setting, and ConductEncryption needs
  // padding on. If this throws, the unique_ptr members free what was created.
  if (!_encryptor || !_decryptor || !_blockEncryptor ||
      EVP_EncryptInit_ex(_encryptor.get(), cipher, nullptr, k, nullptr) != 1 ||
      EVP_DecryptInit_ex(_decryptor.get(), cipher, nullptr, k, nullptr) != 1 ||
      EVP_EncryptInit_ex(_blockEncryptor.get(), cipher, nullptr, k, nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(_blockEncryptor.get(), 0) != 1) {
    Fail("cipher set-up failed");
  }
}

void Cryption::EncryptBlocks(const unsigned char* in, size_t size, unsigned char* out) const {
  if (size % 16 != 0) Fail("block encryption takes whole blocks");
  std::lock_guard lock(_encryptLock);
  int n = 0;
  // Without padding, whole blocks come out at once and nothing is held back, so neither a final
  // step nor a re-initialisation is needed between calls.
  if (EVP_EncryptUpdate(_blockEncryptor.get(), out, &n, in, static_cast<int>(size)) != 1 ||
      static_cast<size_t>(n) != size) {
    Fail("encryption failed");
  }
}

Cryption::~Cryption() = default;

std::string Cryption::ConductEncryption(const std::string& input) const {
  std::lock_guard lock(_encryptLock);
  // The cipher bytes go to a buffer kept between calls (a save encrypts its record every time).
  if (_encryptBuffer.size() < input.size() + 16) _encryptBuffer.resize(input.size() + 16);
  auto* out = reinterpret_cast<unsigned char*>(_encryptBuffer.data());
  // n1 counts the bytes from the update, n2 those of the padded last block: 20 bytes of input give
  // 16 and 16, within the 36 reserved.
  int n1 = 0, n2 = 0;
  EVP_CIPHER_CTX* ctx = _encryptor.get();
  // Re-initialising with nothing new starts a fresh message under the key already set.
  if (EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, nullptr) != 1 ||
      EVP_EncryptUpdate(ctx, out, &n1, reinterpret_cast<const unsigned char*>(input.data()),
                        static_cast<int>(input.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx, out + n1, &n2) != 1) {
    Fail("encryption failed");
  }
  return Base64Encode(out, static_cast<size_t>(n1 + n2));
}

std::string Cryption::ConductDecrypt(const std::string& input) const {
  const std::string cipherBytes = Base64Decode(input);
  if (cipherBytes.empty()) Fail("nothing to decrypt");
  if (cipherBytes.size() % 16 != 0) Fail("cipher text is not a whole number of blocks");
  std::string plain(cipherBytes.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  int n1 = 0, n2 = 0;
  {
    std::lock_guard lock(_decryptLock);
    EVP_CIPHER_CTX* ctx = _decryptor.get();
    // The fresh start also drops any block held back by an earlier call that failed. The update
    // keeps the last block until the final step has checked its padding: 32 cipher bytes holding a
    // 20-byte text give n1 = 16 and n2 = 4.
    if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, nullptr) != 1 ||
        EVP_DecryptUpdate(ctx, out, &n1, reinterpret_cast<const unsigned char*>(cipherBytes.data()),
                          static_cast<int>(cipherBytes.size())) != 1) {
      Fail("decryption failed");
    }
    if (EVP_DecryptFinal_ex(ctx, out + n1, &n2) != 1)
      Fail("decryption failed: bad padding (wrong key or damaged text)");
  }
  plain.resize(static_cast<size_t>(n1 + n2));
  if (!eng::Utf8::IsValid(plain)) Fail("decryption failed: the result is not text (wrong key or damaged text)");
  return plain;
}

#endif

std::string Cryption::Base64Encode(const unsigned char* data, size_t size) {
  // Rounds up to whole groups of three: 3 bytes give 4 characters, 4 bytes give 8, none give an
  // empty string.
  std::string out((size + 2) / 3 * 4, '\0');
  Base64EncodeTo(data, size, out.data());
  return out;
}

void Cryption::Base64EncodeTo(const unsigned char* data, size_t size, char* o) {
  size_t i = 0;
  // Twelve bits at a time: a save encodes its whole record, and this halves the table look-ups.
  for (; i + 3 <= size; i += 3, o += 4) {
    // "Man" is 0x4D616E: the upper half 0x4D6 looks up "TW", the lower half 0x16E "Fu".
    const uint32_t v = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8 | data[i + 2];
    std::memcpy(o, kPairs.v[v >> 12], 2);
    std::memcpy(o + 2, kPairs.v[v & 0xfff], 2);
  }
  // Missing low bits count as zero, and '=' fills the group: "M" becomes "TQ==", "Ma" becomes
  // "TWE=".
  if (size - i == 1) {
    const uint32_t v = uint32_t{data[i]} << 16;
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = '=';
    o[3] = '=';
  } else if (size - i == 2) {
    const uint32_t v = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8;
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = kAlphabet[(v >> 6) & 63];
    o[3] = '=';
  }
}

namespace {
// Decodes Base64 without white space; false on anything else.
bool DecodeStrict(const std::string& chars, std::string& out) {
  const size_t n = chars.size();
  if (n % 4 != 0) return false;
  // Base64Decode passes the same string again after a failed try, so old bytes must go.
  out.clear();
  if (n == 0) return true;
  size_t padding = 0;
  if (chars[n - 1] == '=') padding = chars[n - 2] == '=' ? 2 : 1;
  out.resize(n / 4 * 3);
  const auto* in = reinterpret_cast<const unsigned char*>(chars.data());
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int bad = 0;
  // A padded last group is handled apart, since its '=' would read as -1 and spoil the check.
  const size_t full = padding ? n - 4 : n;
  for (size_t i = 0; i < full; i += 4, o += 3) {
    const int a = kDecode.v[in[i]], b = kDecode.v[in[i + 1]], c = kDecode.v[in[i + 2]], d = kDecode.v[in[i + 3]];
    // One -1 anywhere makes bad negative for good, so a single test after the loops is enough; the
    // bytes written meanwhile are discarded by the caller on false.
    bad |= a | b | c | d;
    const uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
    o[0] = static_cast<unsigned char>(v >> 16);
    o[1] = static_cast<unsigned char>(v >> 8);
    o[2] = static_cast<unsigned char>(v);
  }
  if (padding) {
    const size_t i = n - 4;
    const int a = kDecode.v[in[i]], b = kDecode.v[in[i + 1]];
    const int c = padding == 2 ? 0 : kDecode.v[in[i + 2]];
    bad |= a | b | c;
    const uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6;
    o[0] = static_cast<unsigned char>(v >> 16);
    o[1] = static_cast<unsigned char>(v >> 8);
  }
  if (bad < 0) return false;
  // Cuts the bytes that padding stood for: "TQ==" reserves 3 and keeps 1.
  out.resize(n / 4 * 3 - padding);
  return true;
}
}  // namespace

std::string Cryption::Base64Decode(const std::string& text) {
  std::string out;
  if (DecodeStrict(text, out)) return out;
  // White space is rare (a text wrapped by a tool, an HTTP body's line end): drop it and try again.
  std::string filtered;
  filtered.reserve(text.size());
  for (const char c : text)
    if (!IsSpace(c)) filtered += c;
  // When nothing was filtered out, a second try would fail the same way, so it is skipped. Text
  // that is empty or only white space decodes to an empty string, which ConductDecrypt refuses
  // itself.
  if (filtered.size() != text.size() && DecodeStrict(filtered, out)) return out;
  throw CryptoError("not Base64 text");
}
