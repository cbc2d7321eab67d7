#pragma once
// The typed errors that the game raises to a caller (everything else is logged and skipped).
#include <stdexcept>
#include <string>

// A setting key that is not there, asked for without a default.
struct KeyNotFoundError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Text that does not convert to the asked type, or a format with more placeholders than values.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A table asked for a lookup that its kind does not offer.
struct NotImplementedError : std::logic_error {
  using std::logic_error::logic_error;
};

// Cipher input that is not Base64 or does not decrypt (wrong key, damaged text).
struct CryptoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A component built without a reference its scene must provide (a fault of the scene set-up).
struct MissingRefError : std::logic_error {
  using std::logic_error::logic_error;
};

// A manager asked for while none runs: the program or the test world did not make it (a wiring
// fault). The text names it: "DataManager is not running".
struct NotRunningError : std::logic_error {
  using std::logic_error::logic_error;
};
