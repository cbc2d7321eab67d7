/*
 * Turns finished withdrawals into wheel spins by means of two counters in the player record. Spin
 * looks up the row for the spins taken so far but does not raise that count. Collect raises it, so
 * each Spin needs its Collect before the next one, or the same row comes up again.
 */
#include "features/RouletteAdCoinsSpins.h"

#include "data/PlayerData.h"
#include "farm/ERewardType.h"
#include "foundation/tables/RouletteAdCoinsTbl.h"
#include "main/RewardPayer.h"
#include "services/NetWork.h"

int32_t RouletteAdCoinsSpins::LeaveCount(const PlayerData& player) {
  return player.WithDrawFinishedTimes - player.WithDrawFinishedRoulette;
}

const RouletteAdCoinsConfig* RouletteAdCoinsSpins::Spin(const PlayerData& player) {
  const RouletteAdCoinsConfig* row = RouletteAdCoinsTbl::Random(player.WithDrawFinishedRoulette);
  if (row) PlayerData::SaveCurrent();
  return row;
}

ERewardType RouletteAdCoinsSpins::Collect(PlayerData& player, const RouletteAdCoinsConfig* prize) {
  // Raised first, so an ad-coin prize is filed under this spin's own number: the first spin looks
  // up its row with 0 and is filed under 1.
  player.WithDrawFinishedRoulette += 1;
  ERewardType paid = ERewardType::Unknow;
  if (prize) {
    const auto type = static_cast<ERewardType>(prize->rewardType);
    if (type == ERewardType::Ad) {
      // The server owns the count: the prize counts at once and stays pending until it confirms.
      player.WinAdCoinPrize(player.WithDrawFinishedRoulette, prize->count);
      paid = type;
    } else if (type == ERewardType::Gold && RewardPayer::Pay(player, type, prize->count)) {
      paid = type;
    }
  }
  PlayerData::SaveCurrent();
  if (NetWork::Running()) NetWork::Instance()->SendAdCoinPrize();
  return paid;
}
