#pragma once
// The farm economy rules that need no scene object: table lookups of a farm, the unlock map, what an
// animal's work and a tap are worth, the value of a store delivery, the income rate of a farm and the
// per-minute production, and the resource names built from a farm type. Products are evaluated left
// to right exactly as the rules are written, so float results match the balance sheets bit for bit.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FarmConfig;
struct FarmData;

class FarmUtil {
 public:
  FarmUtil() = delete;

  // Fills the unlock map (farm type -> player level) from the level table, in table order. The map
  // is rebuilt on every call; when two levels name the same farm type, the first (lowest) one wins.
  static void initFarmParams();
  // Unlock level of a farm type; 0 when the map has no entry (then it can be opened at any level).
  static int32_t GetActiveFarmLv(int32_t type);
  // Rule 9: a farm type may be activated from its unlock level on.
  static bool CanActivate(int32_t type, int32_t playerLevel);

  static float FarmActiveCost(int32_t type);
  static float FarmActiveTime(int32_t type);
  static const FarmConfig* GetFarmByTypeAndLv(int32_t type, int32_t lv);
  static float GetIncome(int32_t type, int32_t lv);

  // Rule 1: 2^star.
  static float StarFactor(int32_t star);
  // Rule 2: inCome x S, then x AniStarMul for a star animal; 0 without a level row.
  static float CycleValue(const FarmData& farm, bool starAnimal);
  // Rule 3: the cycle value divided by 5.
  static float GoldBubbleValue(const FarmData& farm, bool starAnimal);
  // Rule 4: FarmMinRed .. FarmMaxRed - 1, both included (FarmMinRed when the range is empty).
  static int32_t RedPacketValue();
  // Rule 5: addPer + 1, x tripValue, then x 2 while double profit runs.
  static float DeliveryGold(float tripValue, float addPer, bool doubleProfit);
  // Rule 6: 0.02 per star over all farms.
  static float StarBonus(const std::vector<FarmData>& farms);

  // Rule 7: gold per second of one farm; 0 without a level row.
  static float GetIncomeSpeed(const FarmData& farm);
  // Rule 7 as shown: the abbreviated number of the rate followed by "/s".
  static std::string GetIncomeSpeedStr(const FarmData& farm);
  // Rule 8: per-minute production of every farm that holds at least one animal.
  static float GetMinIncome(const std::vector<FarmData>& list);

  // Rule 10: a level-up is offered while the level's farmCost is not 0.
  static bool CanLevelUp(const FarmData& farm);
  // Rule 10: at the top level of a tier, below star 3, with every star slot of the level taken.
  static bool CanStarUp(const FarmData& farm);

  static std::string GetFarmIconUrl(int32_t type, bool star);
  static std::string GetAniIconUrl(int32_t type);
  static std::string GetFarmName(int32_t type);

  static constexpr int32_t kMaxStar = 3;

 private:
  static std::map<int32_t, int32_t>& farmDic();
};
