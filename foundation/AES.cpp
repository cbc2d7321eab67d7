/*
 * Encrypts and decrypts text through one Cryption, built on first use and shared by later calls.
 */
#include "foundation/AES.h"

#include <memory>
#include <mutex>

#include "common/Deploy.h"
#include "foundation/Cryption.h"
#include "foundation/Errors.h"

const Cryption& AES::Shared() {
  static std::mutex lock;
  static std::unique_ptr<Cryption> cryption;
  // Covers the lookup and creation only; the returned cipher is used after the lock is released.
  std::lock_guard guard(lock);
  if (!cryption) {
    std::string key = eng::Deploy::NetworkKey();
    if (key.empty()) {
      // Used before the app loaded its deployment settings (tools, tests): read the shipped ones.
      eng::Deploy::Load();
      key = eng::Deploy::NetworkKey();
    }
    // Throwing before cryption is assigned leaves it null, so the next call tries again.
    if (key.empty()) throw CryptoError("no network key in the deployment settings");
    cryption = std::make_unique<Cryption>(key);
  }
  return *cryption;
}

std::string AES::Encrypt(const std::string& input) { return Shared().ConductEncryption(input); }

std::string AES::Decrypt(const std::string& input) { return Shared().ConductDecrypt(input); }
