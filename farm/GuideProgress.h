#pragma once
// The tutorial's place in the player record: the step it shows, and whether it still runs. Only a
// tutorial still at its first step is ever started; one left in the middle is over for good.
#include <cstdint>

class PlayerData;

class GuideProgress {
 public:
  // The tutorial has moved on to `step` (saved).
  static void Reach(PlayerData& player, int32_t step);
  // The tutorial is over for good (saved).
  static void End(PlayerData& player);
};
