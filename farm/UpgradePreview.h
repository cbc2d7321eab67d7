#pragma once
// The texts that preview an upgrade: a farm level-up (count, speed, income, cost) and a store upgrade
// (storage, speed, trip limit, cost), each with the "+" differences to the next row. The level-up and
// store screens show them, and the tutorial shows the same previews on its steps.
#include <string>

struct FarmConfig;
struct FarmData;
struct StoreConfig;

struct FarmLevelPreview {
  bool starCount = false;       // the level counts star slots (animalStarNum > 0) instead of animals
  std::string countNow;         // "{0}/{1}"
  std::string countNext;        // "+{0}"
  bool countNextShown = false;  // only a count that grows is shown
  std::string speedNow;         // "{0}%"
  std::string speedNext;        // "+{0}%"
  std::string goldNow;
  std::string goldNext;  // "+" and the number text
  std::string cost;
};

struct StorePreview {
  std::string limitNow;
  std::string limitNext;
  std::string speedNow;
  std::string speedNext;
  std::string carLimitNow;
  std::string carLimitNext;
  std::string cost;
};

class UpgradePreview {
 public:
  UpgradePreview() = delete;

  // value x 100 as "{0}%", rounded to at most two decimals: 1.05 x 100 in float is 104.99999, which
  // reads as 105%.
  static std::string Percent(float value);
  // (next - now) x 100 rounded to a whole number, ties to even, as "+{0}%": 0.125 gives "+12%".
  static std::string PercentDiff(float next, float now);
  // "+" and the number text of next - now.
  static std::string NumberDiff(float next, float now);

  static FarmLevelPreview FarmLevel(const FarmData& data, const FarmConfig& cfg, const FarmConfig& next);
  static StorePreview Store(const StoreConfig& cfg, const StoreConfig& next);
};
