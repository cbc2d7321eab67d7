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
  // A farm type may be activated from its unlock level on.
  static bool CanActivate(int32_t type, int32_t playerLevel);

  // The table lookups themselves live beside their tables (FarmActiveTbl, FarmTbl), where the save
  // store reaches them too.
  static float FarmActiveCost(int32_t type);
  static float FarmActiveTime(int32_t type);
  static const FarmConfig* GetFarmByTypeAndLv(int32_t type, int32_t lv);
  static float GetIncome(int32_t type, int32_t lv);

  // The star factor S = 2^star: each star tier doubles what the farm's animals earn.
  static float StarFactor(int32_t star);
  // Value of one animal cycle (the goods item it makes): inCome x S, then x AniStarMul for a star
  // animal; 0 without a level row.
  static float CycleValue(const FarmData& farm, bool starAnimal);
  // A tapped gold bubble pays the animal's cycle value divided by 5.
  static float GoldBubbleValue(const FarmData& farm, bool starAnimal);
  // A tapped red-packet bubble pays FarmMinRed .. FarmMaxRed - 1, both included (FarmMinRed when
  // the range is empty).
  static int32_t RedPacketValue();
  // What a tapped red bubble pays with `openFarms` farms open: RedPacketValue() times FarmRedShare
  // (default 1) for every open farm after the first. Bubbles come one per open farm, so a share
  // below 1 keeps the money an hour brings from growing with the farm count.
  static double RedBubbleValue(int32_t openFarms);
  // Gold of a finished delivery: addPer + 1, x tripValue, then x 2 while double profit runs; in double,
  // as the stock it comes from and the balance it goes to are held.
  static double DeliveryGold(double tripValue, float addPer, bool doubleProfit);

  // Gold per second of one farm as the player is shown it (a star animal counts twice); 0 without a
  // level row.
  static float GetIncomeSpeed(const FarmData& farm);
  // The rate as shown: the abbreviated number followed by "/s".
  static std::string GetIncomeSpeedStr(const FarmData& farm);
  // Per-minute production (the base of offline income) of every farm that holds at least one animal.
  static float GetMinIncome(const std::vector<FarmData>& list);

  // A level-up is offered while the level's farmCost is not 0 (0 marks the top of a star tier).
  static bool CanLevelUp(const FarmData& farm);
  // A star-up is offered at the top level of a tier, below star 3, with every star slot of the
  // level taken.
  static bool CanStarUp(const FarmData& farm);
  // Opens the farm at the top level of its first star tier with every animal slot filled: the
  // late-game farm the simulator and the benchmarks start from.
  static void FillFirstTier(FarmData& farm);

  static std::string GetFarmIconUrl(int32_t type, bool star);
  static std::string GetAniIconUrl(int32_t type);
  static std::string GetFarmName(int32_t type);

  static constexpr int32_t kMaxStar = 3;

 private:
  static std::map<int32_t, int32_t>& farmDic();
};
