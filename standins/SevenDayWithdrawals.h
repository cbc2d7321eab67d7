#pragma once
// The seven-day withdrawals as the game server sees them: read from the game's SevenGoalWithDrawItem
// table (a JSON array of {id, maxProgress, amount, actualAmount}). The game claims item I as the
// number kNumberBase + I, a range of its own: withdrawal tiers stay below 1000 and daily-benefit
// numbers are reward id x 100 + n. Each item is paid once per player; the event's progress is the
// game's to check.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace standins {

class SevenDayWithdrawals {
 public:
  static constexpr int64_t kNumberBase = 1'000'000;

  // Throws std::runtime_error when the text is not such a table.
  static SevenDayWithdrawals Parse(const std::string& json);

  // The amount (yuan) of a withdrawal number, or nothing when it names no item.
  std::optional<double> Find(int64_t withdrawId) const;

 private:
  std::map<int64_t, double> amounts_;  // item id -> amount
};

}  // namespace standins
