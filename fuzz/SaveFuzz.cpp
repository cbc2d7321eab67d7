// The save loader on any JSON text: what reads as a player record must survive a save and a load
// unchanged (see SaveRoundTrip.h).
#include <cstddef>
#include <cstdint>
#include <exception>

#include "fuzz/SaveRoundTrip.h"

namespace {
const Cryption* saveCipher = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::LoadDeployment();
  saveCipher = new Cryption(eng::Deploy::SaveKey());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlayerData record;
  try {
    record = DataManager::ReadPlayerData(fuzz::Text(data, size));
  } catch (const std::exception&) {
    return 0;  // not a player record: the store keeps a backup and starts a new one
  }
  fuzz::CheckSaveRoundTrip(record, *saveCipher);
  return 0;
}
