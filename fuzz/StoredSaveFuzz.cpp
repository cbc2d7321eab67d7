// The stored player record as the save store reads it at start: Base64, the save cipher, the UTF-8
// check, then the record. Damaged text must be refused with CryptoError and nothing else; text that
// decrypts and reads must survive a save and a load unchanged (see SaveRoundTrip.h).
#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/io/Utf8.h"
#include "foundation/Errors.h"
#include "fuzz/SaveRoundTrip.h"

namespace {

const Cryption* saveCipher = nullptr;

// The strict rule one sequence at a time; IsValid checks runs of ASCII eight bytes at once.
bool ValidBySequence(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = eng::Utf8::SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::LoadDeployment();
  saveCipher = new Cryption(eng::Deploy::SaveKey());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string stored = fuzz::Text(data, size);
  fuzz::Check(eng::Utf8::IsValid(stored) == ValidBySequence(stored), "the fast UTF-8 check disagrees with the rule");

  std::string bytes;
  try {
    bytes = Cryption::Base64Decode(stored);
  } catch (const CryptoError&) {
  }
  if (!bytes.empty()) {
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    fuzz::CheckEqual(Cryption::Base64Decode(Cryption::Base64Encode(raw, bytes.size())), bytes,
                     "Base64 does not read back what it wrote");
  }

  std::string plain;
  try {
    plain = saveCipher->ConductDecrypt(stored);
  } catch (const CryptoError&) {
    return 0;  // damaged or foreign text: the store keeps a backup and starts a new record
  }
  fuzz::Check(!bytes.empty() && bytes.size() % 16 == 0, "text that is not whole cipher blocks decrypted");
  fuzz::Check(eng::Utf8::IsValid(plain), "decrypted text is not UTF-8");

  PlayerData record;
  try {
    record = DataManager::ReadPlayerData(plain);
  } catch (const std::exception&) {
    return 0;
  }
  fuzz::CheckSaveRoundTrip(record, *saveCipher);
  return 0;
}
