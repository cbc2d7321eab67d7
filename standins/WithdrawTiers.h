#pragma once
// The withdrawal tiers as the game server sees them: read from the game's WithDraw table (a JSON array
// of {id, amount, maxCount, costAdCoin, songCount}). A withdrawal number is tier id x 100 + the
// withdrawal's position in the tier (from 1), as the game sends it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standins {

class WithdrawTiers {
 public:
  struct Payout {
    double amount = 0;  // yuan
    int cost = 0;       // ad coins the server must have counted
  };

  // Throws std::runtime_error when the text is not such a table.
  static WithdrawTiers Parse(const std::string& json);

  // The payout of a withdrawal number, or nothing when the tier does not exist, is closed
  // (maxCount 0) or has no such position.
  std::optional<Payout> Find(int64_t withdrawId) const;

 private:
  struct Tier {
    double amount = 0;
    int maxCount = 0;
    std::vector<int> costs;
  };
  std::map<int, Tier> tiers_;
};

}  // namespace standins
