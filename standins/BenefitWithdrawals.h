#pragma once
// The daily-benefit withdrawals as the game server sees them: read from the game's WithDrawVideo table
// (a JSON array of {id, amount, number, ...}). A reward of id I allows `number` withdrawals; the game
// sends withdrawal n of it (from 1) as I x 100 + n.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace standins {

class BenefitWithdrawals {
 public:
  // Throws std::runtime_error when the text is not such a table.
  static BenefitWithdrawals Parse(const std::string& json);

  // The amount (yuan) of a withdrawal number, or nothing when no reward has that number.
  std::optional<double> Find(int64_t withdrawId) const;

 private:
  struct Reward {
    double amount = 0;
    int number = 0;
  };
  std::map<int, Reward> rewards_;
};

}  // namespace standins
