#pragma once
// The spins of the ad-coin roulette, kept in the player record: one spin owed per finished
// withdrawal. The prize is not drawn: the n-th spin pays row n of the table (the last row once the
// table is used up), in gold or ad coins. The game server owns the ad-coin count, so an ad-coin prize
// is kept pending under the spin's number and reported to it after the save.
#include <cstdint>

class PlayerData;
struct RouletteAdCoinsConfig;
enum class ERewardType;

class RouletteAdCoinsSpins {
 public:
  // Spins owed: finished withdrawals less the spins already taken.
  static int32_t LeaveCount(const PlayerData& player);
  // The prize the next spin lands on (saved before the wheel turns), or nullptr when the table has
  // no row to land on: no spin is taken.
  static const RouletteAdCoinsConfig* Spin(const PlayerData& player);
  // The wheel has come to rest on `prize`: the spin is counted and its prize paid, the record saved
  // and the pending ad-coin prizes reported. Answers what was paid: Gold, Ad, or Unknow for a prize
  // of another type (this wheel pays gold and ad coins only) or none.
  static ERewardType Collect(PlayerData& player, const RouletteAdCoinsConfig* prize);
};
