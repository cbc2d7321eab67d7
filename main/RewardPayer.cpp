/*
 * Credits the player record by reward type; only the Money branch looks at the money mode, gold
 * ignores it.
 */
#include "main/RewardPayer.h"

#include "data/PlayerData.h"

bool RewardPayer::Pay(PlayerData& player, ERewardType type, double amount, Money money) {
  switch (type) {
    case ERewardType::Money:
      if (money == Money::Plain) player.Money += amount;
      else player.AddMoney(amount);
      return true;
    case ERewardType::Gold:
      player.AddGold(amount);
      return true;
    default:
      return false;
  }
}
