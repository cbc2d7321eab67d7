#pragma once
// The deployment values the game cannot play with. A save key the cipher cannot take saves nothing
// for a whole session; a time-out below one second or beyond any wait fails every request at once.
// The game refuses them at start, naming the key (never the value: keys are secrets), as it refuses
// a deployment file that is not JSON.
#include <string>

class DeployValues {
 public:
  // The longest time-out taken, in seconds.
  static constexpr int kMaxTimeoutSeconds = 300;

  // Why the current deployment values cannot be used ("" when they can): "NetworkKey" and "SaveKey"
  // must be texts of 16, 24 or 32 characters; each time-out, when given, a whole number of seconds
  // from 1 to kMaxTimeoutSeconds.
  static std::string Unusable();
};
