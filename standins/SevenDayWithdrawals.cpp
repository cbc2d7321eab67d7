#include "standins/SevenDayWithdrawals.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace standins {

SevenDayWithdrawals SevenDayWithdrawals::Parse(const std::string& json) {
  const auto rows = nlohmann::json::parse(json, nullptr, false);
  if (rows.is_discarded() || !rows.is_array())
    throw std::runtime_error("the seven-day withdrawal table is not a JSON array");
  SevenDayWithdrawals out;
  try {
    // The amount the panel announces is the amount paid.
    for (const auto& row : rows) out.amounts_.emplace(row.value("id", 0), row.value("amount", 0.0));
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("bad seven-day withdrawal table: ") + e.what());
  }
  return out;
}

std::optional<double> SevenDayWithdrawals::Find(int64_t withdrawId) const {
  if (withdrawId <= kNumberBase) return std::nullopt;
  const auto it = amounts_.find(withdrawId - kNumberBase);
  if (it == amounts_.end()) return std::nullopt;
  return it->second;
}

}  // namespace standins
