#include "standins/WithdrawTiers.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <sstream>
#include <stdexcept>

namespace standins {

WithdrawTiers WithdrawTiers::Parse(const std::string& json) {
  const auto rows = nlohmann::json::parse(json, nullptr, false);
  if (rows.is_discarded() || !rows.is_array()) throw std::runtime_error("the withdrawal table is not a JSON array");
  WithdrawTiers out;
  try {
    for (const auto& row : rows) {
      Tier t;
      const int id = row.value("id", 0);
      t.amount = row.value("amount", 0.0);
      t.maxCount = row.value("maxCount", 0);
      std::stringstream costs(row.value("costAdCoin", std::string()));
      for (std::string part; std::getline(costs, part, ',');) t.costs.push_back(std::stoi(part));
      out.tiers_.emplace(id, std::move(t));  // the first row of an id wins, as in the game
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("bad withdrawal table: ") + e.what());
  }
  return out;
}

std::optional<WithdrawTiers::Payout> WithdrawTiers::Find(int64_t withdrawId) const {
  // The tier part must fit a tier id as it is: narrowed, a huge number would alias a small tier.
  if (withdrawId <= 0 || withdrawId / 100 > std::numeric_limits<int>::max()) return std::nullopt;
  const auto it = tiers_.find(static_cast<int>(withdrawId / 100));
  if (it == tiers_.end()) return std::nullopt;
  const Tier& t = it->second;
  const int n = static_cast<int>(withdrawId % 100);
  if (t.maxCount == 0 || t.costs.empty()) return std::nullopt;
  if (t.maxCount == -1) {
    // A one-off tier: one withdrawal, its whole cost string is the threshold.
    if (n != 1) return std::nullopt;
    return Payout{t.amount, t.costs.front()};
  }
  if (n < 1 || n > t.maxCount || n > static_cast<int>(t.costs.size())) return std::nullopt;
  return Payout{t.amount, t.costs[static_cast<size_t>(n - 1)]};
}

}  // namespace standins
