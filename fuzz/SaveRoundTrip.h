#pragma once
// The save loader's round trip: a player record that reads must be written, and what is written must
// read back to a record that is written as the very same text (directly and through the save cipher).
// Anything less loses part of a save at the next load.
#include <exception>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "foundation/Cryption.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

inline std::string WriteOrFail(const PlayerData& record, const char* what) {
  try {
    return DataManager::WritePlayerData(record);
  } catch (const std::exception& e) {
    Fail(what, e.what());
  }
}

inline PlayerData ReadOrFail(const std::string& json, const char* what) {
  try {
    return DataManager::ReadPlayerData(json);
  } catch (const std::exception& e) {
    Fail(what, std::string(e.what()) + "\ntext: " + json);
  }
}

// record is what the loader read; saveCipher is the store's cipher.
inline void CheckSaveRoundTrip(const PlayerData& record, const Cryption& saveCipher) {
  const std::string first = WriteOrFail(record, "a record that reads cannot be saved");
  const std::string second =
      WriteOrFail(ReadOrFail(first, "a saved record does not read back"), "a record read back cannot be saved");
  CheckEqual(first, second, "a saved record reads back different");

  const std::string stored = saveCipher.ConductEncryption(first);
  std::string plain;
  try {
    plain = saveCipher.ConductDecrypt(stored);
  } catch (const std::exception& e) {
    Fail("a stored record does not decrypt", e.what());
  }
  CheckEqual(first, plain, "a stored record decrypts different");
}

}  // namespace fuzz
