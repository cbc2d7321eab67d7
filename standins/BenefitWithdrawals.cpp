#include "standins/BenefitWithdrawals.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace standins {

BenefitWithdrawals BenefitWithdrawals::Parse(const std::string& json) {
  const auto rows = nlohmann::json::parse(json, nullptr, false);
  if (rows.is_discarded() || !rows.is_array()) throw std::runtime_error("the withdraw-video table is not a JSON array");
  BenefitWithdrawals out;
  try {
    for (const auto& row : rows) {
      Reward r;
      r.amount = row.value("amount", 0.0);
      r.number = row.value("number", 0);
      out.rewards_.emplace(row.value("id", 0), r);  // the first row of an id wins, as in the game
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("bad withdraw-video table: ") + e.what());
  }
  return out;
}

std::optional<double> BenefitWithdrawals::Find(int64_t withdrawId) const {
  // The reward part must fit an id as it is: narrowed, a huge number would alias a small reward.
  if (withdrawId <= 0 || withdrawId / 100 > std::numeric_limits<int>::max()) return std::nullopt;
  const auto it = rewards_.find(static_cast<int>(withdrawId / 100));
  if (it == rewards_.end()) return std::nullopt;
  const int n = static_cast<int>(withdrawId % 100);
  if (n < 1 || n > it->second.number) return std::nullopt;
  return it->second.amount;
}

}  // namespace standins
