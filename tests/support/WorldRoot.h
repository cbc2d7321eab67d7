#pragma once
// The game's managers for a test world on a Harness: the program's GameRoot, made before the world's
// own roots, without the scene loader (the world is its own scene) or the game server's clients (a
// world plays offline unless it adds a stand-in server of its own).
#include <memory>

#include "scenes/GameRoot.h"
#include "tests/support/Harness.h"

namespace testing_support {

inline constexpr GameRoot::Parts kWorldParts{.loader = false, .audio = true, .server = false};

inline std::unique_ptr<GameRoot> WorldRoot(Harness& h, GameRoot::Parts parts = kWorldParts) {
  return std::make_unique<GameRoot>(&h.scene(), parts);
}

}  // namespace testing_support
