/*
 * Works out farm numbers from the config tables: unlock levels, income, bubble and delivery
 * values, upgrade conditions and icon names. The functions share one piece of state, the map of
 * unlock levels, which initFarmParams must fill before GetActiveFarmLv and CanActivate give useful
 * answers. The rest look up the row for a type and level on each call, and those that read it here
 * answer a missing row with zero, false or an empty name.
 */
#include "farm/FarmUtil.h"

#include <algorithm>
#include <cmath>

#include "data/FarmData.h"
#include "engine/io/Random.h"
#include "foundation/Config.h"
#include "foundation/Format.h"
#include "foundation/TableManager.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/LevelUpTbl.h"
#include "foundation/Utils.h"

namespace {

// The icon and name builders need the type's row; a missing one is a table fault, logged by the
// registry lookup, and yields empty names rather than a crash.
const FarmActiveConfig* RequiredActiveRow(int32_t type) { return TableManager::GetConfig<FarmActiveTbl>(type); }

}  // namespace

std::map<int32_t, int32_t>& FarmUtil::farmDic() {
  static std::map<int32_t, int32_t> dic;
  return dic;
}

// Clears the map first, so it can be run again. Rows with farm type 0 are skipped, and if a type
// occurs twice emplace keeps the first level.
void FarmUtil::initFarmParams() {
  farmDic().clear();
  const auto* tbl = TableManager::GetTable<LevelUpTbl>();
  if (!tbl) return;
  for (const LevelUpConfig& row : tbl->list)
    if (row.FarmType != 0) farmDic().emplace(row.FarmType, row.Level);
}

// A type that is not in the map needs level 0, so CanActivate accepts it for every player level
// from 0 up.
int32_t FarmUtil::GetActiveFarmLv(int32_t type) {
  const auto it = farmDic().find(type);
  return it == farmDic().end() ? 0 : it->second;
}

bool FarmUtil::CanActivate(int32_t type, int32_t playerLevel) { return playerLevel >= GetActiveFarmLv(type); }

float FarmUtil::FarmActiveCost(int32_t type) { return FarmActiveTbl::FarmActiveCost(type); }
float FarmUtil::FarmActiveTime(int32_t type) { return FarmActiveTbl::FarmActiveTime(type); }
const FarmConfig* FarmUtil::GetFarmByTypeAndLv(int32_t type, int32_t lv) {
  return FarmTbl::GetFarmByTypeAndLv(type, lv);
}

float FarmUtil::GetIncome(int32_t type, int32_t lv) {
  const FarmConfig* row = GetFarmByTypeAndLv(type, lv);
  return row ? row->inCome : 0.0f;
}

// Each star doubles the income: star 0 gives 1, star 1 gives 2, star 3 gives 8.
float FarmUtil::StarFactor(int32_t star) { return std::pow(2.0f, static_cast<float>(star)); }

// An income of 10 at star 2 gives 40; for a star animal an AniStarMul of 2 makes it 80.
float FarmUtil::CycleValue(const FarmData& farm, bool starAnimal) {
  const FarmConfig* row = GetFarmByTypeAndLv(farm.type, farm.lv);
  if (!row) return 0.0f;
  float value = row->inCome * StarFactor(farm.star);
  if (starAnimal) value = value * static_cast<float>(Config::Get<int32_t>("AniStarMul"));
  return value;
}

float FarmUtil::GoldBubbleValue(const FarmData& farm, bool starAnimal) { return CycleValue(farm, starAnimal) / 5.0f; }

int32_t FarmUtil::RedPacketValue() {
  const int32_t lo = Config::Get<int32_t>("FarmMinRed");
  const int32_t hi = Config::Get<int32_t>("FarmMaxRed") - 1;
  // With FarmMinRed 10 and FarmMaxRed 11 both ends are 10, and the minimum is returned without a
  // draw.
  if (hi <= lo) return lo;
  return Utils::RandomRange(lo, hi);
}

double FarmUtil::RedBubbleValue(int32_t openFarms) {
  const double share = Config::Get<float>("FarmRedShare", 1.0f);
  // Each open farm past the first multiplies the packet by share: at 0.5, three farms leave a
  // quarter. Zero or one farm leaves it whole, as does the default share of 1.
  return RedPacketValue() * std::pow(share, std::max(openFarms - 1, 0));
}

double FarmUtil::DeliveryGold(double tripValue, float addPer, bool doubleProfit) {
  // addPer is a fraction on top of the full value: 0.5 turns 100 into 150, and double profit then
  // makes 300.
  double gold = (static_cast<double>(addPer) + 1.0) * tripValue;
  if (doubleProfit) gold = gold * 2.0;
  return gold;
}

float FarmUtil::GetIncomeSpeed(const FarmData& farm) {
  const FarmConfig* row = GetFarmByTypeAndLv(farm.type, farm.lv);
  if (!row) return 0.0f;
  const float a = Config::Get<float>("FarmAniTime");
  const float e = Config::Get<float>("AniEatingTime");
  const float w = Config::Get<float>("AniWaitTime");
  // Times of 2, 3 and 1 make 2 * 2 + 3 + 1 = 8 seconds, or 4 at speed 2. With income 10, three
  // plain animals, one star animal counting twice and star 1, that is 10 * 5 * 2 / 4 = 25 a
  // second.
  const float cycle = (2.0f * a + e + w) / row->aniSpeedUp;
  return row->inCome * static_cast<float>(farm.aniNum + 2 * farm.aniStar) * StarFactor(farm.star) / cycle;
}

std::string FarmUtil::GetIncomeSpeedStr(const FarmData& farm) {
  return Format::Composite("{0}/s", Utils::GetString(GetIncomeSpeed(farm)));
}

// Income for one minute: a farm making 25 a second adds 1500. Farms without animals add nothing.
float FarmUtil::GetMinIncome(const std::vector<FarmData>& list) {
  float sum = 0.0f;
  for (const FarmData& farm : list)
    if (farm.aniNum + farm.aniStar >= 1) sum += GetIncomeSpeed(farm) * 60.0f;
  return sum;
}

bool FarmUtil::CanLevelUp(const FarmData& farm) {
  const FarmConfig* row = GetFarmByTypeAndLv(farm.type, farm.lv);
  return row && row->farmCost != 0.0f;
}

// A price of 0 marks the top level of a tier. CanLevelUp needs a price and this needs none, so the
// two are never true together.
bool FarmUtil::CanStarUp(const FarmData& farm) {
  const FarmConfig* row = GetFarmByTypeAndLv(farm.type, farm.lv);
  return row && row->farmCost == 0.0f && farm.star < kMaxStar && farm.aniStar >= row->animalStarNum;
}

// Climbs from level 1 to the first row with price 0. If level 10 is that row, the farm gets level
// 10. A type without rows stays at level 1 with no animals. The star count is left alone.
void FarmUtil::FillFirstTier(FarmData& farm) {
  farm.isActive = true;
  int lv = 1;
  while (const FarmConfig* row = GetFarmByTypeAndLv(farm.type, lv)) {
    if (row->farmCost == 0) break;
    ++lv;
  }
  const FarmConfig* row = GetFarmByTypeAndLv(farm.type, lv);
  farm.lv = lv;
  farm.aniStar = row ? row->animalStarNum : 0;
  // animalNum includes the star animals, so they are subtracted: 10 with 3 stars leaves 7 plain
  // ones.
  farm.aniNum = row ? row->animalNum - farm.aniStar : 0;
}

std::string FarmUtil::GetFarmIconUrl(int32_t type, bool star) {
  const FarmActiveConfig* row = RequiredActiveRow(type);
  return "ui_icon_dwtx_" + (row ? row->aniRes : std::string()) + "_" + (star ? "2" : "1");
}

std::string FarmUtil::GetAniIconUrl(int32_t type) {
  const FarmActiveConfig* row = RequiredActiveRow(type);
  return "ui_icon_dw_" + (row ? row->aniRes : std::string());
}

std::string FarmUtil::GetFarmName(int32_t type) {
  const FarmActiveConfig* row = RequiredActiveRow(type);
  return row ? row->farmName : std::string();
}
