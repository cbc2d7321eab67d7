#pragma once
// The pass-through cipher: both directions return their input unchanged.
#include "foundation/ICryption.h"

class NoCryption : public ICryption {
 public:
  std::string ConductEncryption(const std::string& input) const override { return input; }
  std::string ConductDecrypt(const std::string& input) const override { return input; }
};
