#pragma once
// Display model of the seven-day withdrawal panel, taken when the screen is entered, and the number
// the withdrawal is claimed under.
#include <cstdint>

struct SevenDraw {
  // Seven-day withdrawals are claimed as this base + the item id: a range of their own, above the
  // withdrawal tiers (tier id x 100 + n, below 1000) and the daily benefits (reward id x 100 + n).
  static constexpr int32_t WithDrawNumberBase = 1'000'000;
  static constexpr int32_t WithDrawNumber(int32_t itemId) { return WithDrawNumberBase + itemId; }

  int32_t id = 0;
  float Rmb = 0;                // the item's amount (yuan)
  float actualRmb = 0;          // the item's actual amount
  int32_t currentProgress = 0;  // the event-wide progress on entry
  int32_t maxProgress = 0;      // the progress the item needs
  int32_t status = 0;           // 0 not claimed, 2 claimed
};
