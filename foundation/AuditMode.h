#pragma once
// Whether the game runs in audit mode (for store review: audit tables and texts, cash features
// hidden). The SDK bridge owns the flag and keeps this copy of it; game code of every layer reads it
// here, so it needs no bridge to ask. Without a bridge the game is not in audit mode.
class AuditMode {
 public:
  AuditMode() = delete;

  static bool On() { return on_; }
  // Only the SDK bridge calls this: when its flag changes, and with false when it goes.
  static void Set(bool on) { on_ = on; }

 private:
  static inline bool on_ = false;
};
