/*
 * Builds preview texts from two neighbouring table rows: current values and the price come from
 * the current row, gains from subtracting it from the next. It keeps no state and changes no data,
 * so callers fetch both rows and decide themselves what to show when there is no next row.
 */
#include "farm/UpgradePreview.h"

#include <cmath>

#include "data/FarmData.h"
#include "foundation/Format.h"
#include "foundation/Utils.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/StoreTbl.h"

std::string UpgradePreview::Percent(float value) {
  const float percent = value * 100.0f;
  return Format::Composite("{0:0.##}%", {FormatValue(percent)});
}

std::string UpgradePreview::PercentDiff(float next, float now) {
  // nearbyint under the default rounding mode rounds ties to even.
  const auto whole = static_cast<int64_t>(std::nearbyint((next - now) * 100.0f));
  return "+" + std::to_string(whole) + "%";
}

std::string UpgradePreview::NumberDiff(float next, float now) { return "+" + Utils::GetString(next - now); }

// The current row alone picks the count. With animalStarNum 0, aniNum 3, animalNum 4 and a next
// animalNum of 6, it gives "3/4" and "+2". With animalStarNum 2, aniStar 1 and 3 star slots next,
// it gives "1/2" and "+1".
FarmLevelPreview UpgradePreview::FarmLevel(const FarmData& data, const FarmConfig& cfg, const FarmConfig& next) {
  FarmLevelPreview p;
  p.starCount = cfg.animalStarNum > 0;
  const int32_t have = p.starCount ? data.aniStar : data.aniNum;
  const int32_t slots = p.starCount ? cfg.animalStarNum : cfg.animalNum;
  const int32_t grow = p.starCount ? next.animalStarNum - cfg.animalStarNum : next.animalNum - cfg.animalNum;
  p.countNow = Format::Composite("{0}/{1}", {FormatValue(have), FormatValue(slots)});
  p.countNext = "+" + std::to_string(grow);
  p.countNextShown = grow > 0;
  p.speedNow = Percent(cfg.aniSpeedUp);
  p.speedNext = PercentDiff(next.aniSpeedUp, cfg.aniSpeedUp);
  p.goldNow = Utils::GetString(cfg.inCome);
  p.goldNext = NumberDiff(next.inCome, cfg.inCome);
  p.cost = Utils::GetString(cfg.farmCost);
  return p;
}

StorePreview UpgradePreview::Store(const StoreConfig& cfg, const StoreConfig& next) {
  StorePreview p;
  p.limitNow = Utils::GetString(cfg.storageLimit);
  p.limitNext = NumberDiff(next.storageLimit, cfg.storageLimit);
  p.speedNow = Percent(cfg.speed);
  p.speedNext = PercentDiff(next.speed, cfg.speed);
  p.carLimitNow = Utils::GetString(cfg.perIncome);
  p.carLimitNext = NumberDiff(next.perIncome, cfg.perIncome);
  p.cost = Utils::GetString(cfg.cost);
  return p;
}
