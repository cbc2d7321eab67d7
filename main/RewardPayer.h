#pragma once
// Pays a reward into the player record by its type: the one place that tells money from gold. Money
// is paid reported (PlayerData::AddMoney, which tells the platform of red-packet money earned at
// once) or plain (credited as it is, as the sign-in calendar pays it). Nothing is saved here: the
// caller saves once for the whole change it makes.
#include "farm/ERewardType.h"

class PlayerData;

class RewardPayer {
 public:
  enum class Money { Reported, Plain };

  // Pays `amount` of `type`; any other type (ad coins, Unknow) pays nothing and answers false.
  static bool Pay(PlayerData& player, ERewardType type, double amount, Money money = Money::Reported);
};
