#pragma once
// An ad-coin prize of the ad-coin roulette that the game server has not confirmed yet. The spin's
// number (1 for a player's first spin) is the server's key for paying it once, so the prize can be
// reported again after a lost answer without being paid twice.
#include <cstdint>

#include "foundation/JsonRecord.h"

struct AdCoinPrize {
  int32_t Spin = 0;    // WithDrawFinishedRoulette once the spin was counted
  int32_t AdCoin = 0;  // the prize
};
JSON_RECORD(AdCoinPrize, Spin, AdCoin)
