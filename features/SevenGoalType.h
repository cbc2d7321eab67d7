#pragma once
// Kinds of seven-day goal; the values are stored in the player record and in the goal table.
#include <cstdint>

struct SevenGoalType {
  static constexpr int32_t Ad = 1;        // a video watched from an Ad goal row
  static constexpr int32_t MaxLevel = 2;  // +1 at record creation and at every level-up
  static constexpr int32_t FarmLock = 3;  // +1 to the goal whose index is the activated farm type
  static constexpr int32_t Charge = 4;    // nothing feeds it
  static constexpr int32_t Sign = 5;      // +1 on every daily sign-in
};
