/*
 * Checks AES encryption to Base64 text and back, first against fixed answers and then by round
 * trips, Base64 vectors and damaged input. A Cryption object takes its key once and is used for
 * many calls, so the tests reuse one object on purpose. Failures must arrive as CryptoError and
 * leave OpenSSL's error queue empty. The pass-through cipher and the shared AES functions are held
 * to the same pair of calls.
 */
#include "foundation/Cryption.h"

#include <gtest/gtest.h>
#include <openssl/err.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/AES.h"
#include "foundation/Errors.h"
#include "foundation/NoCryption.h"

namespace {
// Known answers of AES-ECB/PKCS#7 + Base64, checked against the openssl command line.
constexpr const char* kNetworkTestKey = "5c3e9a1f7b2d4e60";
// The characters themselves are the key bytes: 32 of them select AES-256, while the 16 of the
// network test key select AES-128.
constexpr const char* kSaveTestKey = "90817263544536271809918273645500";
struct Answer {
  const char* key;
  const char* plain;
  const char* cipher;
};
// The mixed text is 22 bytes in UTF-8 (four characters of 3 bytes plus ten digits), so it pads to
// 32 bytes and becomes 44 Base64 characters.
constexpr Answer kAnswers[] = {
    {kNetworkTestKey, "", "tICWKf/q5/G1rypGC+xfMw=="},
    {kNetworkTestKey, "hello", "E999LWnGH4ZNLTmq9UfykA=="},
    {kNetworkTestKey, "你好世界0123456789", "M0iymoiPsmGlIJe5m7Glfq4S4pvZIX1+rl+/KUyNjlM="},
    {kSaveTestKey, "", "n/q17C9vt4gYMk33TXEcnA=="},
    {kSaveTestKey, "hello", "eHS2sQCN95NtzduDuX73og=="},
    {kSaveTestKey, "你好世界0123456789", "XZ71YtvNPNHQXrD5ipgM2j4GKznaHjrbmSsz867MA1A="},
};

// The queue is emptied first, so whatever the peek finds was left by this one call. An entry left
// behind could be taken for the failure of a later OpenSSL call on the same thread.
void ExpectCryptoErrorAndCleanQueue(const Cryption& c, const std::string& input) {
  ERR_clear_error();
  EXPECT_THROW(c.ConductDecrypt(input), CryptoError) << input;
  EXPECT_EQ(ERR_peek_error(), 0u) << input;
}
}  // namespace

TEST(Cryption, KnownAnswersBothWays) {
  for (const auto& a : kAnswers) {
    const Cryption c(a.key);
    // Twice, so that reusing the transforms is covered.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(c.ConductEncryption(a.plain), a.cipher) << a.plain;
      EXPECT_EQ(c.ConductDecrypt(a.cipher), a.plain) << a.cipher;
    }
  }
}

TEST(Cryption, RoundTripsAndSizes) {
  const Cryption c(kNetworkTestKey);
  // The explicit length 10 keeps the bytes after the embedded NUL, which a plain C string would
  // cut off.
  for (const std::string& text : std::vector<std::string>{"", "a", "金币 +1.23M", std::string(16, 'x'),
                                                          std::string(5000, 'z'), std::string("nul\0inside", 10)}) {
    EXPECT_EQ(c.ConductDecrypt(c.ConductEncryption(text)), text);
  }
  // PKCS#7 adds a full block to text that already fills one, so 16 bytes become 32, and 32 bytes
  // need 11 Base64 groups of 4 characters.
  EXPECT_EQ(c.ConductEncryption("0123456789abcdef").size(), 44u);  // 16 bytes: two blocks
  EXPECT_EQ(c.ConductEncryption("").size(), 24u);                  // one padding block
  // ECB uses no random start value, so equal text gives equal output. The known answers depend on
  // this.
  EXPECT_EQ(c.ConductEncryption("same"), c.ConductEncryption("same"));
  // A 24-byte key is AES-192.
  const Cryption c192("0123456789abcdef01234567");
  EXPECT_EQ(c192.ConductDecrypt(c192.ConductEncryption("你好")), "你好");
  EXPECT_NE(c192.ConductEncryption("hello"), c.ConductEncryption("hello"));
  // Line breaks and spaces around Base64 text (an HTTP body) are ignored.
  EXPECT_EQ(c.ConductDecrypt(" E999LWnGH4ZNLTmq\r\n9UfykA==\n"), "hello");
}

TEST(Cryption, Base64EncodesEveryLengthAndEveryBitPattern) {
  // The test vectors of RFC 4648: every length of the last group.
  const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Cryption::Base64Encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size()), encoded)
        << plain;
  }
  // Every 12-bit value in both halves of a group, against six bits at a time.
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> bytes;
  std::string expected;
  for (uint32_t k = 0; k < 4096; ++k) {
    // The low half counts down while the high half counts up. For k = 1, v is 0x001FFE, which
    // gives the bytes 00 1F FE, the six-bit values 0, 1, 63, 62 and the text "AB/+".
    const uint32_t v = k << 12 | (4095 - k);
    for (int shift : {16, 8, 0}) bytes.push_back(static_cast<unsigned char>(v >> shift));
    for (int shift : {18, 12, 6, 0}) expected += kAlphabet[(v >> shift) & 63];
  }
  EXPECT_EQ(Cryption::Base64Encode(bytes.data(), bytes.size()), expected);
  EXPECT_EQ(Cryption::Base64Decode(expected), std::string(bytes.begin(), bytes.end()));
}

TEST(Cryption, BadInputRaisesAndLeavesNoOpenSslError) {
  const Cryption c(kNetworkTestKey);
  // Empty input is an error here, although empty plain text is valid: its encrypted form still has
  // one block of padding.
  for (const char* bad : {"", "   ", "abc", "@@@@", "E999LWnGH4ZNLTmq9UfykA=", "E999LWnGH4ZNLTmq9UfykA===",
                          "E999=WnGH4ZNLTmq9UfykA==", "AAAA",  // not a whole block
                          "E999LWnGH4ZNLTmq9UfykQ=="}) {       // damaged last block
    ExpectCryptoErrorAndCleanQueue(c, bad);
  }
  // A wrong key.
  const Cryption other(kSaveTestKey);
  // A wrong key shows up through the padding check, which random bytes pass about once in 256
  // times. These exact texts fail it, so try out any replacement before relying on it.
  ExpectCryptoErrorAndCleanQueue(other, "M0iymoiPsmGlIJe5m7Glfq4S4pvZIX1+rl+/KUyNjlM=");
  ExpectCryptoErrorAndCleanQueue(other, "E999LWnGH4ZNLTmq9UfykA==");
}

TEST(Cryption, KeyMustBeAnAesLength) {
  // Lengths 0, 5, 15 and 17; the last two sit on either side of the valid 16.
  for (const char* key : {"", "short", "0123456789abcde", "0123456789abcdef0"}) {
    EXPECT_THROW(Cryption{key}, CryptoError) << key;
  }
  try {
    Cryption bad("secret-ish-key");
  } catch (const CryptoError& e) {
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);  // never echo a key
  }
}

TEST(Cryption, NoCryptionPassesThrough) {
  const NoCryption none;
  const ICryption& cipher = none;
  for (const std::string text : {"", "hello", "你好"}) {
    EXPECT_EQ(cipher.ConductEncryption(text), text);
    EXPECT_EQ(cipher.ConductDecrypt(text), text);
  }
}

TEST(AES, SharedCipherUsesTheNetworkKey) {
  // The expected text is the kNetworkTestKey answer for "hello", so the shared cipher must be
  // built with that key for this test to pass.
  EXPECT_EQ(AES::Encrypt("hello"), "E999LWnGH4ZNLTmq9UfykA==");
  EXPECT_EQ(AES::Decrypt("M0iymoiPsmGlIJe5m7Glfq4S4pvZIX1+rl+/KUyNjlM="), "你好世界0123456789");
  EXPECT_THROW(AES::Decrypt("not base64!"), CryptoError);
}
